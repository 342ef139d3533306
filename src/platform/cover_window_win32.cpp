#include "platform/cover_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

namespace platform {
namespace {

constexpr wchar_t kSdlProcProperty[] = L"Bimbleboo.CoverProc";

// A click on the cover stops there and activates nothing: without this answer
// the system (and Wine) would still activate the window on a click.
LRESULT CALLBACK CoverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto sdlProc = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kSdlProcProperty));
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return CallWindowProcW(sdlProc, hwnd, message, wParam, lParam);
}

}  // namespace

void MakeCoverWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return;
  HWND hwnd = info.info.win.window;
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
  SetPropW(hwnd, kSdlProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CoverProc));
}

}  // namespace platform
