#include "platform/cover_window.h"

#include "platform/win32_window.h"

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
  HWND hwnd = NativeWindow(window);
  if (hwnd == nullptr) return;
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
  SetPropW(hwnd, kSdlProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CoverProc));
}

}  // namespace platform
