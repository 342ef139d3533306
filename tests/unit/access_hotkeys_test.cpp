// The accessibility shortcuts a child could open (five Shifts, a long right
// Shift, a long Num Lock): off while the keyboard filter is in, exactly as
// they were after every way out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "lockdown/keyboard_hook.h"
#include "platform/access_hotkeys.h"
#include "ui/application.h"

namespace {

using platform::AccessFeature;
namespace hook = lockdown::KeyBoardHook;

class FakeSettings final : public platform::AccessSettings {
 public:
  std::map<AccessFeature, std::uint32_t> flags;
  bool setFails = false;
  bool report = false;  // on stderr, for a test whose process ends
  int sets = 0;
  bool Get(AccessFeature feature, std::uint32_t& out) override {
    out = flags.at(feature);
    return true;
  }
  bool Set(AccessFeature feature, std::uint32_t value) override {
    ++sets;
    if (setFails) return false;
    flags[feature] = value;
    if (report)
      std::fprintf(stderr, "now %x %x %x\n", flags[AccessFeature::StickyKeys], flags[AccessFeature::FilterKeys],
                   flags[AccessFeature::ToggleKeys]);
    return true;
  }
};

struct Flags {
  std::uint32_t sticky, filter, toggle;
  bool operator==(const Flags&) const = default;
};

Flags Read(const FakeSettings& s) {
  return {s.flags.at(AccessFeature::StickyKeys), s.flags.at(AccessFeature::FilterKeys),
          s.flags.at(AccessFeature::ToggleKeys)};
}

void Write(FakeSettings& s, Flags f) {
  s.flags = {{AccessFeature::StickyKeys, f.sticky},
             {AccessFeature::FilterKeys, f.filter},
             {AccessFeature::ToggleKeys, f.toggle}};
}

void PrintTo(const Flags& f, std::ostream* os) {
  *os << std::hex << "{" << f.sticky << ", " << f.filter << ", " << f.toggle << "}";
}

struct Case {
  const char* what;
  Flags start, playing;
};

// Windows' defaults are 0x1FE (Sticky), 0x7E (Filter), 0x3E (Toggle): off,
// shortcut and confirmation on. 0x1 is "on", 0x4 the shortcut, 0x8 its confirmation.
const Case kCases[] = {
    {"defaults: every shortcut goes", {0x1FE, 0x7E, 0x3E}, {0x1F2, 0x72, 0x32}},
    {"a feature that is on is the user's", {0x1FF, 0x7F, 0x3E}, {0x1FF, 0x7F, 0x32}},
    {"shortcut without confirmation", {0x6, 0x4, 0x0}, {0x2, 0x0, 0x0}},
    {"no shortcut: nothing to change", {0x2, 0x0, 0x30}, {0x2, 0x0, 0x30}},
};

// The ways out that remove the filter by a call: the quit picture, the window
// system's close and a fatal error's clean-up each unhook it; a second install
// replaces the first before the way out.
const std::pair<const char*, std::function<void()>> kWaysOut[] = {
    {"unhook", [] { hook::UnhookKeyboard(); }},
    {"installed twice, then unhook",
     [] {
       hook::HookKeyboard();
       hook::UnhookKeyboard();
     }},
    {"unhook twice",
     [] {
       hook::UnhookKeyboard();
       hook::UnhookKeyboard();
     }},
};

TEST(AccessHotkeys, OffWhilePlayingAndBackOnEveryWayOut) {
  FakeSettings settings;
  platform::UseAccessSettings(settings);
  for (const Case& c : kCases) {
    for (const auto& [way, leave] : kWaysOut) {
      SCOPED_TRACE(std::string(c.what) + " / " + way);
      Write(settings, c.start);
      hook::HookKeyboard();
      EXPECT_EQ(Read(settings), c.playing);
      leave();
      EXPECT_EQ(Read(settings), c.start);
    }
  }
  platform::UseAccessSettings(platform::SystemAccessSettings());
}

TEST(AccessHotkeys, WhenTheSystemRefusesTheChangeNothingIsPutBack) {
  FakeSettings settings;
  settings.setFails = true;  // Wine: "Unimplemented action"
  Write(settings, {0x1FE, 0x7E, 0x3E});
  platform::AccessHotkeys hotkeys(settings);
  hotkeys.Suspend();
  EXPECT_EQ(settings.sets, 3);
  hotkeys.Restore();
  EXPECT_EQ(settings.sets, 3);
  EXPECT_EQ(Read(settings), (Flags{0x1FE, 0x7E, 0x3E}));
}

// The chooser's quit ends the process with the filter still in: the end of
// the process gives the shortcuts back. The fake reports its state on stderr.
TEST(AccessHotkeysDeathTest, ProcessEndGivesThemBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        FakeSettings settings;
        settings.report = true;
        Write(settings, {0x1FE, 0x7F, 0x3E});
        platform::UseAccessSettings(settings);
        hook::HookKeyboard();
        ui::Application app;
        app.End(0);
      },
      ::testing::ExitedWithCode(0), "now 1f2 7f 32\n(.*\n)*now 1fe 7f 3e\n$");
}

}  // namespace
