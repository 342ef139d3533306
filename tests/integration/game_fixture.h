#pragma once
// A play screen with its start-up run, sound players replaced by a log.
#include <memory>
#include <string>
#include <vector>

#include "assets/resources.h"
#include "fake_clock.h"
#include "media/recording_backend.h"
#include "play/form1.h"
#include "profile/cls_ini_file.h"
#include "ui/application.h"

namespace testing_support {

// The log without its "open" lines: what was played, in order.
inline std::vector<std::string> Plays(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const auto& line : log)
    if (line.find(" open ") == std::string::npos) out.push_back(line);
  return out;
}

struct Game {
  FakeClock clock;  // pauses and timers take no real time
  ui::Application app{clock};
  std::vector<std::string> sounds;
  std::unique_ptr<play::Form1> form;

  // Without a display the forms lay out on a screen of the given size.
  Game(int widthPx, int heightPx, bool load = true) {
    app.SetScreenSize(widthPx, heightPx);
    Create(load);
  }
  // On the display SDL opens (the offscreen driver in tests).
  explicit Game(std::string& error, bool load = true) {
    if (!app.Open(error)) return;
    Create(load);
  }

  void Create(bool load) {
    app.SetFontData(assets::DefaultFont());
    play::Players players{Player("MMControl1"), Player("MMControl2"), Player("MMControl3")};
    form = std::make_unique<play::Form1>(app, std::move(players));
    if (load) {
      form->Load();
      app.ShowFormBelow(*form);
    }
  }

  std::unique_ptr<media::MMControl> Player(const char* name) {
    return std::make_unique<media::MMControl>(std::make_unique<media::RecordingBackend>(name, sounds));
  }

  std::int16_t Press(std::int16_t code) {
    form->txtdummy_KeyPress(code);
    return code;
  }

  // What the catalogue file beside the program says.
  static std::string Ini(const std::string& section, int key) {
    clsIniFile ini;
    ini.File(play::Form1::CatalogueFilePath());
    return ini.GetValue(section, std::to_string(key));
  }
  // "MMControl1 play <start>-<stop>" for an entry's letter sound.
  static std::string LetterPlay(int entry) {
    return "MMControl1 play " + Ini("LetterStart", entry) + "-" + Ini("LetterStop", entry);
  }
  static std::string WordPlay(int key) {
    return "MMControl2 play " + Ini("wordstart", key) + "-" + Ini("wordstop", key);
  }
  std::vector<std::string> TakeSounds() {
    auto s = sounds;
    sounds.clear();
    return s;
  }
};

}  // namespace testing_support
