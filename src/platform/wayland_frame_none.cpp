#include "platform/wayland_frame.h"

namespace platform {

// Built without Wayland (Windows, or no libwayland-client): SDL's own path draws.
struct WaylandFrame::State {};

WaylandFrame::WaylandFrame() = default;
WaylandFrame::~WaylandFrame() = default;

bool WaylandFrame::Open(SDL_Window*, int, int, std::string& why) {
  why = "built without Wayland";
  return false;
}

void WaylandFrame::Close() {}

void WaylandFrame::Present(const std::uint32_t*, int, const std::vector<SDL_Rect>*) {}

}  // namespace platform
