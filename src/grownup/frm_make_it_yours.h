#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "grownup/hold_button.h"
#include "media/microphone.h"
#include "media/mmcontrol.h"
#include "own/own_content.h"
#include "own/own_store.h"
#include "play/picture_catalogue.h"
#include "ui/control_array.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/shape.h"
#include "ui/text_box.h"
#include "ui/timer.h"

namespace grownup {

// The players the window speaks with: letters and words, as in the game.
struct Players {
  std::unique_ptr<media::MMControl> letters, words;
};

// "Make it yours": the grown-up's ordinary window that puts a parent's own
// photo, word and voice on each key. It writes only into the own folder.
class frmMakeItYours : public ui::Form {
 public:
  frmMakeItYours(ui::Application& app, std::filesystem::path folder, Players players, media::Microphone& mic);

  // Ends a recording whose button was let go elsewhere (the pointer slid off it).
  ui::Timer tmrRecording{"tmrRecording"};
  // Controls, front to back.
  HoldButton cmdRecordWord{"cmdRecordWord"};
  HoldButton cmdRecordLetter{"cmdRecordLetter"};
  ui::Label cmdKeep{"cmdKeep"}, cmdRedo{"cmdRedo"};
  ui::Label cmdChoosePhoto{"cmdChoosePhoto"}, cmdPlay{"cmdPlay"};
  ui::Label cmdRemovePicture{"cmdRemovePicture"}, cmdRemoveWord{"cmdRemoveWord"}, cmdRemoveSounds{"cmdRemoveSounds"};
  ui::TextBox txtWord{"txtWord"};
  ui::Label lblKey{"lblKey"}, lblWhose{"lblWhose"}, lblStatus{"lblStatus"}, lblWordHint{"lblWordHint"};
  ui::Image imgPicture{"imgPicture"};
  ui::ControlArray<ui::Shape> buttonFrame{"buttonFrame", 1, 9};
  ui::ControlArray<ui::Label> tileWord{"tileWord", 1, 36};
  ui::ControlArray<ui::Shape> tileFrame{"tileFrame", 1, 36};
  ui::ControlArray<ui::Image> tile{"tile", 1, 36};

  // The key being made one's own (catalogue entry 1..36) and what is in the folder.
  int Selected = 1;
  own::OwnContent Own;
  // A recording heard back, waiting to be kept or recorded again.
  struct Take {
    std::string name;  // hidden, in the own folder
    own::Recording kind;
  };
  std::optional<Take> PendingTake;

  // Event handlers.
  void tile_Click(int entry);
  void Form_FileDropped(const std::string& path, double x, double y);
  void cmdChoosePhoto_Click();
  void cmdRecord_Pressed(own::Recording kind);
  void cmdRecord_Released();
  void cmdKeep_Click();
  void cmdRedo_Click();
  void cmdRemove_Click(own::Item item);
  void cmdPlay_Click();
  void txtWord_KeyPress(std::int16_t& keyAscii);
  void Form_Unload(std::int16_t& cancel) override;

 protected:
  void Form_Load() override;

 private:
  void Design();
  void WireEvents();
  void ReadFolder();
  void ShowTile(int entry);
  void ShowSelected();
  void Say(const std::string& status);
  void StorePhoto(const std::filesystem::path& photo);
  void DropTake();
  int TileAt(double x, double y) const;

  std::filesystem::path folder_;
  Players players_;
  media::Microphone& mic_;
  play::PictureCatalogue builtIn_;
  play::WordPositions wordStart_, wordStop_;
  std::optional<own::Recording> recording_;
  int takes_ = 0;
};

}  // namespace grownup
