#include "platform/window_icon.h"

#include "platform/win32_window.h"

namespace platform {
namespace {

// One icon size: loaded at the size the system asks for, sent to the owner
// first when it is the application's icon, then to the window itself.
void SendIcon(HWND hwnd, HWND owner, const char* name, int metricX, int metricY, WPARAM which) {
  HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, GetSystemMetrics(metricX),
                           GetSystemMetrics(metricY), LR_SHARED);
  if (owner != nullptr) SendMessageA(owner, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  SendMessageA(hwnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

void SetIcon(SDL_Window* window, const char* iconResName, bool setAsAppIcon) {
  HWND hwnd = NativeWindow(window);
  if (hwnd == nullptr) return;
  HWND owner = nullptr;
  if (setAsAppIcon) {
    owner = hwnd;
    for (HWND next = GetWindow(owner, GW_OWNER); next != nullptr; next = GetWindow(owner, GW_OWNER)) owner = next;
  }
  SendIcon(hwnd, owner, iconResName, SM_CXICON, SM_CYICON, ICON_BIG);
  SendIcon(hwnd, owner, iconResName, SM_CXSMICON, SM_CYSMICON, ICON_SMALL);
}

}  // namespace platform
