/*
 * Builds the play screen: the constructor keeps the sound players, lays out every control and its
 * pictures, then connects each control's events to the form's handlers. The start-up screens are
 * made and loaded on first request and kept for later calls. The mute setting lives in the form's
 * tag string and is read back from it.
 */
#include "play/form1.h"

#include "pictures/picture_resource.h"
#include "platform/window_icon.h"
#include "ui/application.h"

namespace play {

// The references are bound while the parameter still owns the players. Moving the unique_ptrs into
// players_ afterwards keeps the same objects, so the references stay valid.
Form1::Form1(ui::Application& app, Players players)
    : ui::Form(app, "Form1"),
      MMControl3(*players.music),
      MMControl2(*players.words),
      MMControl1(*players.letters),
      players_(std::move(players)) {
  Design();
  WireEvents();
}

Form1::~Form1() = default;

// The window and its controls as they are before the load step runs.
void Form1::Design() {
  ui::Application& app = App();
  SetCaption("B");
  SetBackColor(ui::kWhite);
  // The tag holds the mute state, and "false" means the music plays (see MusicMuted).
  SetTag("false");
  SetIcon(*this, platform::kProgramIconName, true);

  Timer1.SetInterval(1000);
  Timer1.SetEnabled(true);

  txtdummy.SetBounds(5160, 6000, 1215, 495);
  txtdummy.SetText("DUMMY");

  lblmute.SetPicture(pictures::LoadWindowPicture(app, "mute"));
  lblmute.SetBounds(10200, 4560, 945, 1050);
  lblmute.SetToolTipText("Music On/Off");
  lblabout.SetPicture(pictures::LoadWindowPicture(app, "about"));
  lblabout.SetBounds(8760, 4560, 870, 1050);
  lblabout.SetToolTipText("About...");
  lblquit.SetPicture(pictures::LoadWindowPicture(app, "quit"));
  lblquit.SetBounds(7560, 4440, 945, 1050);
  lblquit.SetToolTipText("Quit");
  imgplay.SetPicture(pictures::LoadWindowPicture(app, "play"));
  imgplay.SetBounds(11040, 9120, 870, 990);

  lblphotocredit.SetBounds(1440, 11280, 5295, 255);
  lblphotocredit.SetCentred(true);
  lblphotocredit.SetForeColor(ui::Color{0x40, 0x40, 0x40});

  const ui::FontSpec arial60{"Arial", 60, false};
  for (int i = 1; i <= 10; ++i) {
    ui::Label& l = letter(i);
    // The letters form a row 960 apart: letter 1 sits at 1320 and letter 10 at 1320 + 9 × 960 =
    // 9960.
    l.SetBounds(1320 + 960.0 * (i - 1), 9000, 900, 1815);
    l.SetCentred(true);
    l.SetFont(arial60);
    l.SetForeColor(ui::kWindowText);
  }
  // Letter 9 is then moved out of the row to a place of its own.
  letter(9).SetLeft(4200);
  letter(9).SetTop(2280);

  letterbox.SetPicture(pictures::LoadWindowPicture(app, "letterbox"));
  letterbox.SetBounds(120, 7920, 11865, 3300);
  MainPicture.SetBounds(0, 0, 1215, 495);

  AddControl(txtdummy);
  AddControl(lblmute);
  AddControl(lblabout);
  AddControl(lblquit);
  AddControl(imgplay);
  AddControl(lblphotocredit);
  for (int i = 10; i >= 1; --i) AddControl(letter(i));  // element 10 in front
  AddControl(letterbox);
  // It is added last, so it lies behind every other control.
  AddControl(MainPicture);
  AddTimer(Timer1);
  // Focus goes to txtdummy so that typed keys reach txtdummy_KeyPress, which is wired below.
  txtdummy.SetFocus();
}

void Form1::WireEvents() {
  txtdummy.KeyPress = [this](std::int16_t& k) { txtdummy_KeyPress(k); };
  for (std::int16_t i = 1; i <= 10; ++i) {
    // i is captured by value, so each label's handlers get their own index.
    letter(i).MouseMove = [this, i](int b, int s, double x, double y) { letter_MouseMove(i, b, s, x, y); };
    letter(i).Click = [this, i] { letter_Click(i); };
  }
  imgplay.Click = [this] { imgplay_Click(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
  lblmute.Click = [this] { lblmute_Click(); };
  lblabout.Click = [this] { lblabout_Click(); };
  lblquit.Click = [this] { lblquit_Click(); };
  Click = [this] { Form_Click(); };
  letterbox.Click = [this] { letterbox_Click(); };
  MainPicture.Click = [this] { MainPicture_Click(); };
}

// The screen is made and loaded only on the first call; every later call returns the same one.
startup::frmprogress& Form1::frmprogress() {
  if (!progress_) {
    progress_ = std::make_unique<startup::frmprogress>(App());
    progress_->Load();
  }
  return *progress_;
}

startup::frmCountry& Form1::frmCountry() {
  if (!country_) {
    // The form passes itself as the country screen's ChooserHost.
    country_ = std::make_unique<startup::frmCountry>(App(), *this);
    country_->Load();
  }
  return *country_;
}

ui::PicturePtr Form1::LoadPictureResource(std::int16_t id) { return pictures::LoadPictureResource(App(), id); }

bool Form1::MusicMuted() const {
  const std::string& tag = Tag();
  // "True", "true", "TRUE" and "-1" all mean muted; anything else, including the designed "false",
  // means the music is on.
  return tag == "True" || tag == "true" || tag == "TRUE" || tag == "-1";
}

}  // namespace play
