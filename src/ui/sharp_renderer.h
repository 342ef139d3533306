#pragma once
#include <string>

#include "ui/frame_texture.h"
#include "ui/sdl_ptrs.h"

namespace ui {

// A renderer that draws on `window` at its own pixels, `width` by `height`,
// with `frame` opened as the frame it keeps between frames. Empty, with the
// reason in `why`, where no such renderer starts (no OpenGL, a renderer
// whose output is not the window's pixels, no drawing into textures).
RendererPtr OpenSharpRenderer(SDL_Window* window, int width, int height, FrameTexture& frame, std::string& why);

}  // namespace ui
