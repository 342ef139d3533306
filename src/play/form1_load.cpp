#include <utility>

#include "lockdown/keyboard_hook.h"
#include "lockdown/menukey.h"
#include "platform/program_folder.h"
#include "play/form1.h"
#include "ui/application.h"

namespace play {

std::string Form1::CatalogueFilePath() { return platform::ProgramPath("\\data\\images.ini"); }

// The start-up of the whole program, in one pass.
void Form1::Form_Load() {
  const double SW = Width(), SH = Height();

  lockdown::Menukey::BlockContextMenu(txtdummy, 0);

  frmprogress().imgsplash.SetPicture(LoadPictureResource(401));

  struct Setup {
    media::MMControl& player;
    const char* recording;
  };
  for (Setup s : {Setup{MMControl1, "\\sounds\\alphabet.mp3"}, Setup{MMControl2, "\\sounds\\words.mp3"},
                  Setup{MMControl3, "\\sounds\\meditation.mp3"}}) {
    s.player.Shareable(true);
    s.player.Notify(false);
    s.player.FileName(platform::ProgramPath(s.recording));
  }
  MMControl3.Command("open");
  MMControl3.Command("play");

  lblquit.SetTop(270);
  lblquit.SetLeft(SW - lblquit.Width());
  lblabout.SetTop(270);
  lblabout.SetLeft(SW - lblquit.Width() - lblabout.Width());
  lblmute.SetTop(270);
  lblmute.SetLeft(SW - lblquit.Width() - lblabout.Width() - lblmute.Width());

  // Out of sight above and left of the screen, still catching every key.
  txtdummy.SetLeft(-txtdummy.Width());
  txtdummy.SetTop(-txtdummy.Height());

  letterbox.SetTop(SH - 3600);
  letterbox.SetLeft(SW / 2 - letterbox.Width() / 2);
  imgplay.SetTop(letterbox.Top() + 2175);
  imgplay.SetLeft(letterbox.Left() + 10475);
  for (int i = 1; i <= 10; ++i) {
    letter(i).SetTop(letterbox.Top() + 1200);
    letter(i).SetCaption(" ");
  }

  ReadCatalogueFile(CatalogueFilePath(), Catalogue, WordStart, WordStop);

  lockdown::KeyBoardHook::HookKeyboard();
  App().OnFatal(&lockdown::KeyBoardHook::UnhookKeyboard);  // an error's end gives the keys back too
  // The window system's own shortcuts (Super, Alt+Tab) come to the game while it shows.
  App().SetKeyboardGrab(true);

  MainPicture.SetPicture(LoadPictureResource(200));
  MainPicture.SetTop(SH / 2 - MainPicture.Height() / 2 - 400);
  MainPicture.SetLeft(SW / 2 - MainPicture.Width() / 2);

  frmprogress().Show();
  auto loadStep = [this](int entry, std::int16_t resource) {
    Catalogue[static_cast<std::size_t>(entry)].picture = LoadPictureResource(resource);
    frmprogress().ProgressBar.SetValue(entry);
    App().Sleep(80);
    App().DoEvents();
  };
  for (int i = 1; i <= 26; ++i) loadStep(i, static_cast<std::int16_t>(i));
  for (int i = 0; i <= 9; ++i) loadStep(27 + i, static_cast<std::int16_t>(101 + i));
  frmprogress().Hide();

  frmCountry().Show();
}

void Form1::Form_Unload(std::int16_t& cancel) {
  (void)cancel;  // never set: the window system's close always ends the game
  lockdown::KeyBoardHook::UnhookKeyboard();
  App().SetKeyboardGrab(false);
  App().End(0);
}

void Form1::PutBritishVariant() {
  ReadBritishVariant(CatalogueFilePath(), Catalogue, WordStart, WordStop);
  Catalogue[kLetterZ].picture = LoadPictureResource(27);
}

void Form1::ShowPlayScreen() {
  Show();
  txtdummy.SetFocus();
}

}  // namespace play
