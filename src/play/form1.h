#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "media/mmcontrol.h"
#include "own/own_content.h"
#include "play/picture_catalogue.h"
#include "startup/frmcountry.h"
#include "startup/frmprogress.h"
#include "ui/control_array.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/text_box.h"
#include "ui/timer.h"

namespace play {

// The sound players the play screen is given: letters, words, music.
struct Players {
  std::unique_ptr<media::MMControl> letters, words, music;
};

// The play screen: the full-screen window the whole game is played in, and
// the program's start-up window.
class Form1 : public ui::Form, public startup::ChooserHost {
 public:
  Form1(ui::Application& app, Players players);
  ~Form1() override;

  // Controls, front to back.
  ui::Timer Timer1{"Timer1"};
  media::MMControl& MMControl3;
  media::MMControl& MMControl2;
  media::MMControl& MMControl1;
  ui::TextBox txtdummy{"txtdummy"};
  ui::Image lblmute{"lblmute"};
  ui::Image lblabout{"lblabout"};
  ui::Image lblquit{"lblquit"};
  ui::Image imgplay{"imgplay"};
  ui::Label lblphotocredit{"lblphotocredit"};
  ui::ControlArray<ui::Label> letter{"letter", 1, 10};
  ui::Image letterbox{"letterbox"};
  ui::Image MainPicture{"MainPicture"};

  // Play state.
  PictureCatalogue Catalogue;
  WordPositions WordStart, WordStop;
  std::int16_t CurrentIndex = 0;
  std::optional<std::int16_t> LastKey;
  std::string SpelledWord;
  std::optional<std::int16_t> HoveredLetter;
  std::optional<std::int32_t> MusicTicks;
  // A parent's own items per entry, read from the own folder at start; built-in ones where none.
  own::OwnContent Own;
  // Kept in the form's tag, "false" as designed.
  bool MusicMuted() const;

  // The start-up screens, made at their first use.
  startup::frmprogress& frmprogress();
  startup::frmCountry& frmCountry();
  bool HasChooser() const { return country_ != nullptr; }

  // Event handlers.
  void Form_Unload(std::int16_t& cancel) override;
  void txtdummy_KeyPress(std::int16_t& KeyAscii);
  void letter_MouseMove(std::int16_t index, int button, int shift, double x, double y);
  void letter_Click(std::int16_t index);
  void imgplay_Click();
  void Timer1_Timer();
  void lblmute_Click();
  void lblabout_Click();
  void lblquit_Click();
  void Form_Click();
  void letterbox_Click();
  void MainPicture_Click();

  // Window helpers.
  bool SetCursorPosition(ui::Form& Window, std::int32_t xPos, std::int32_t yPos);
  std::string ScreenResolution() const;
  void ProcBlockInput();
  void SetIcon(ui::Form& Window, const std::string& sIconResName, bool bSetAsAppIcon);

  // ChooserHost
  void PutBritishVariant() override;
  void ShowPlayScreen() override;

  // The catalogue file and recordings beside the program.
  static std::string CatalogueFilePath();
  // The letter and word recordings beside the program.
  static std::string LetterRecordingPath();
  static std::string WordRecordingPath();
  // The folder of a parent's own items.
  static std::filesystem::path OwnFolderPath();

 protected:
  void Form_Load() override;

 private:
  void Design();
  void WireEvents();
  void LightLetter(std::int16_t index);
  void PlayLetterSound(int entry);
  // Own items (own_items.cpp).
  ui::PicturePtr DecodeCataloguePicture(std::int16_t id) const;
  void PutOwnWords();
  void AddOwnRecordings();
  bool OpenOwnOr(media::MMControl& player, const std::filesystem::path& own, const std::string& builtIn);
  ui::PicturePtr LoadPictureResource(std::int16_t id);

  Players players_;
  std::unique_ptr<startup::frmprogress> progress_;
  std::unique_ptr<startup::frmCountry> country_;
};

}  // namespace play
