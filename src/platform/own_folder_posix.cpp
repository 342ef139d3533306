#include <cstdlib>

#include "platform/own_folder.h"

namespace platform {

std::filesystem::path OwnFolder() {
  // An empty or relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return base / "bimbleboo" / "own";
}

}  // namespace platform
