// The desktop's start-up token, taken out of the environment and given back for SDL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/activation_token.h"

namespace {

const char* const kXdg = "XDG_ACTIVATION_TOKEN";
const char* const kStartupId = "DESKTOP_STARTUP_ID";

void Set(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

TEST(ActivationToken, TakenFromEitherNameAndGivenBackAsTheOneSdlReads) {
  struct Case {
    const char* xdg;
    const char* startupId;
    std::optional<std::string> taken;
  };
  const Case cases[] = {
      {"xdg-1", nullptr, "xdg-1"},
      {nullptr, "gnome-shell/Bimbleboo/6-0-vm_TIME1", "gnome-shell/Bimbleboo/6-0-vm_TIME1"},  // GLib 2.74
      {"xdg-2", "other", "xdg-2"},
      {"", nullptr, ""},  // still a token for SDL
      {nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "-") + " / " + (c.startupId ? c.startupId : "-"));
    Set(kXdg, c.xdg);
    Set(kStartupId, c.startupId);
    EXPECT_EQ(platform::TakeActivationToken(), c.taken);
    // Held: no window shown meanwhile, nor any program the game starts, spends it.
    EXPECT_EQ(std::getenv(kXdg), nullptr);
    EXPECT_EQ(std::getenv(kStartupId), nullptr);
    if (c.taken) {
      platform::GiveActivationToken(*c.taken);
      ASSERT_NE(std::getenv(kXdg), nullptr);
      EXPECT_EQ(std::getenv(kXdg), *c.taken);
      EXPECT_EQ(std::getenv(kStartupId), nullptr);
    }
  }
  Set(kXdg, nullptr);
}

}  // namespace
