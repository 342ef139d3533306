#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "lockdown/keyboard_hook.h"
#include "lockdown/menukey.h"
#include "pictures/picture_prefetch.h"
#include "platform/program_folder.h"
#include "play/form1.h"
#include "ui/application.h"

namespace play {

namespace {

// The catalogue's pictures in the order start-up shows them: letters, then digits.
std::vector<std::int16_t> CataloguePictureIds() {
  std::vector<std::int16_t> ids;
  for (std::int16_t i = 1; i <= 26; ++i) ids.push_back(i);
  for (std::int16_t i = 0; i <= 9; ++i) ids.push_back(static_cast<std::int16_t>(101 + i));
  return ids;
}

}  // namespace

std::string Form1::CatalogueFilePath() { return platform::ProgramPath("\\data\\images.ini"); }
std::string Form1::LetterRecordingPath() { return platform::ProgramPath("\\sounds\\alphabet.mp3"); }
std::string Form1::WordRecordingPath() { return platform::ProgramPath("\\sounds\\words.mp3"); }

// The start-up of the whole program, in one pass.
void Form1::Form_Load() {
  const double SW = Width(), SH = Height();
  // One listing of the parent's folder; nothing at all when it does not exist.
  Own = own::ReadOwnFolder(OwnFolderPath());
  // Decoded meanwhile on a thread of their own: each is ready when its turn comes.
  // A parent's camera photo can take longer than its pause to decode; two
  // threads keep up, while this one mostly sleeps in the pauses.
  const bool ownPictures = std::ranges::any_of(Own, [](const own::OwnItems& i) { return !i.picture.empty(); });
  pictures::PicturePrefetch cataloguePictures(
      CataloguePictureIds(), [this](std::int16_t id) { return DecodeCataloguePicture(id); }, ownPictures ? 2 : 1);

  lockdown::Menukey::BlockContextMenu(txtdummy, 0);

  frmprogress().imgsplash.SetPicture(LoadPictureResource(401));

  struct Setup {
    media::MMControl& player;
    std::string recording;
  };
  for (const Setup& s : {Setup{MMControl1, LetterRecordingPath()}, Setup{MMControl2, WordRecordingPath()},
                         Setup{MMControl3, platform::ProgramPath("\\sounds\\meditation.mp3")}}) {
    s.player.Shareable(true);
    s.player.Notify(false);
    s.player.FileName(s.recording);
  }
  AddOwnRecordings();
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
  PutOwnWords();

  lockdown::KeyBoardHook::HookKeyboard();
  App().OnFatal(&lockdown::KeyBoardHook::UnhookKeyboard);  // an error's end gives the keys back too
  // The window system's own shortcuts (Super, Alt+Tab) come to the game while it shows.
  App().SetKeyboardGrab(true);

  MainPicture.SetPicture(LoadPictureResource(200));
  MainPicture.SetTop(SH / 2 - MainPicture.Height() / 2 - 400);
  MainPicture.SetLeft(SW / 2 - MainPicture.Width() / 2);

  frmprogress().Show();
  // Drawn as it appears, not only after the first picture's pause.
  frmprogress().RefreshNow();
  auto loadStep = [this, &cataloguePictures](int entry, std::int16_t resource) {
    auto picture = cataloguePictures.Take(resource);
    App().Prepare(*picture);  // textures are made on this thread
    Catalogue[static_cast<std::size_t>(entry)].picture = std::move(picture);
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
  PutOwnWords();  // a parent's own z stays whichever country is chosen
  if (!Own[kLetterZ].picture.empty()) return;
  // The old picture goes first, so the two are never held at once.
  Catalogue[kLetterZ].picture.reset();
  Catalogue[kLetterZ].picture = LoadPictureResource(27);
}

void Form1::ShowPlayScreen() {
  Show();
  txtdummy.SetFocus();
}

}  // namespace play
