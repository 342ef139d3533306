#pragma once

struct SDL_Window;

namespace platform {

// Marks a window that is not shown yet as full-screen, for the window manager
// to honour as it maps it. False where the window system has no such mark;
// the caller then asks SDL for full screen after showing the window.
//
// On X, SDL's own request on a mapped window waits up to 100 ms for the
// window to move or resize, and a window made at the screen's size never
// does: that wait was a tenth of a second before the loading screen showed.
bool MarkFullScreenBeforeShown(SDL_Window* window);

}  // namespace platform
