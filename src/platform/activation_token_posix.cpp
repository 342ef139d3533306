#include "platform/activation_token.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> TakeActivationToken() {
  std::optional<std::string> token;
  for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
    if (const char* value = std::getenv(name)) {
      if (!token) token = value;
      unsetenv(name);  // a program the game starts must not spend it again
    }
  }
  return token;
}

void GiveActivationToken(const std::string& token) { setenv("XDG_ACTIVATION_TOKEN", token.c_str(), 1); }

}  // namespace platform
