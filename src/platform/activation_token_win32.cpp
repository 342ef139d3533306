#include "platform/activation_token.h"

namespace platform {

// Windows hands a program it starts no such token.
std::optional<std::string> TakeActivationToken() { return std::nullopt; }

void GiveActivationToken(const std::string&) {}

}  // namespace platform
