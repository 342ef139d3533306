// The parent's safety report on Windows: the keyboard filter is the system's
// own there, so what is left to read are the accessibility shortcuts and the
// displays. Nothing is shown, written or changed.
#include "platform/safety_report.h"

#include <SDL.h>

namespace platform {

DesktopFacts ObserveDesktop(bool (*)(std::uint32_t)) {
  DesktopFacts facts;
  facts.session = Session::Windows;
  for (AccessFeature feature : kAccessFeatures) {
    std::uint32_t flags = 0;
    const bool read = SystemAccessSettings().Get(feature, flags);
    facts.accessShortcuts.push_back({feature, read ? std::optional<std::uint32_t>(flags) : std::nullopt});
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    facts.displays = SDL_GetNumVideoDisplays();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (facts.displays < 0) facts.displays = 0;
  return facts;
}

}  // namespace platform
