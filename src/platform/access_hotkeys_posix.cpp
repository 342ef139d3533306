#include "platform/access_hotkeys.h"

namespace platform {
namespace {

// X11 and Wayland desktops have no such shortcuts for a program to take away.
class NoAccessSettings final : public AccessSettings {
 public:
  bool Get(AccessFeature, std::uint32_t&) override { return false; }
  bool Set(AccessFeature, std::uint32_t) override { return false; }
};

}  // namespace

AccessSettings& SystemAccessSettings() {
  static NoAccessSettings none;
  return none;
}

}  // namespace platform
