/*
 * Finds the program folder from SDL's base path, with "." when SDL has none. ProgramPath appends
 * the relative text with each backslash turned into a slash.
 */
#include "platform/program_folder.h"

#include <SDL.h>

#include <memory>

namespace platform {

std::string ProgramFolder() {
  std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  std::string folder = base ? base.get() : ".";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string ProgramPath(std::string_view relative) {
  std::string path = ProgramFolder();
  for (char c : relative) path += (c == '\\') ? '/' : c;
  return path;
}

}  // namespace platform
