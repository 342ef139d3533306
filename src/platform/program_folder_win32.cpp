/*
 * Cuts the executable's path at its last separator. ProgramPath appends the relative text
 * unchanged, backslashes included.
 */
#include "platform/program_folder.h"

#include <windows.h>

namespace platform {

std::string ProgramFolder() {
  char buffer[MAX_PATH * 2] = {};
  DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  std::string folder(buffer, n);
  auto slash = folder.find_last_of("\\/");
  // A path with no separator gives ".", and so does a zero length from a failed call.
  folder = (slash == std::string::npos) ? "." : folder.substr(0, slash);
  return folder;
}

std::string ProgramPath(std::string_view relative) { return ProgramFolder() + std::string(relative); }

}  // namespace platform
