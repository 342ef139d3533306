#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "media/player_backend.h"

namespace media {

// Stands in for the sound output in tests: every request becomes one line of
// a log that several players may share, e.g. "MMControl1 play 120-480".
class RecordingBackend final : public PlayerBackend {
 public:
  RecordingBackend(std::string player, std::vector<std::string>& log) : player_(std::move(player)), log_(log) {}

  void Open(const std::string& path) override { Write("open " + path); }
  void PrepareOwn(const std::string& path) override { Write("own " + path); }
  bool Play(const Segment& segment) override {
    if (!segment.fromMs && !segment.toMs) {
      Write("play");
    } else {
      Write("play " + Position(segment.fromMs) + "-" + Position(segment.toMs));
    }
    return true;
  }
  void Pause() override { Write("pause"); }
  void Rewind() override { Write("prev"); }

 private:
  static std::string Position(const std::optional<std::int32_t>& ms) {
    return ms ? std::to_string(*ms) : std::string();
  }
  void Write(const std::string& line) { log_.push_back(player_ + " " + line); }

  std::string player_;
  std::vector<std::string>& log_;
};

}  // namespace media
