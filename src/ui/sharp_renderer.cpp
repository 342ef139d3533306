#include "ui/sharp_renderer.h"

#include <SDL.h>

namespace ui {

RendererPtr OpenSharpRenderer(SDL_Window* window, int width, int height, FrameTexture& frame, std::string& why) {
  // The software renderer draws into a surface of the window's units, never
  // its pixels: only an accelerated one (OpenGL, on the CPU where there is no
  // graphics card) draws the pixels themselves.
  RendererPtr renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  if (!renderer) {
    why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
    return nullptr;
  }
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0 || w != width || h != height) {
    why = "the renderer draws " + std::to_string(w) + "x" + std::to_string(h) + ", not the window's " +
          std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return nullptr;
  }
  if (!frame.Open(renderer.get(), width, height)) {
    why = std::string("no texture to keep the frame in (") + SDL_GetError() + ")";
    return nullptr;
  }
  return renderer;
}

}  // namespace ui
