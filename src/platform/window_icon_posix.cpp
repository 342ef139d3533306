#include "platform/window_icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string_view>

#include "assets/resources.h"

namespace platform {

// The desktop takes one icon per window and scales it itself, so one image
// serves as large and small icon, and there is no owner to give it to.
void SetIcon(SDL_Window* window, const char* iconResName, bool) {
  if (window == nullptr || iconResName == nullptr || std::string_view(iconResName) != kProgramIconName) return;
  auto bytes = assets::ProgramIcon();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace platform
