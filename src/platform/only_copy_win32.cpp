// A named mutex in the session's namespace marks the running copy; Windows
// drops it with the process. The running copy's window is found by its class,
// which is the game's own, and its title.
#include "platform/only_copy.h"

#include <SDL_main.h>
#include <windows.h>

namespace platform {
namespace {

constexpr char kWindowClass[] = "Bimbleboo";
constexpr wchar_t kWindowClassW[] = L"Bimbleboo";
constexpr wchar_t kMutexName[] = L"Local\\Bimbleboo.OnlyCopy";
constexpr wchar_t kGameTitle[] = L"B";  // the game's window, not its screen covers

}  // namespace

// A later start brings the running copy forward itself: a program the user has
// just started may hand the foreground on, so `comeToFront` is never needed.
bool ClaimOnlyCopy(std::function<void()>) {
  // Every window the game makes carries its own class instead of SDL's shared one.
  SDL_RegisterApp(kWindowClass, CS_BYTEALIGNCLIENT | CS_OWNDC, nullptr);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);  // held until the process ends
  if (mutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) return true;
  CloseHandle(mutex);
  if (HWND running = FindWindowW(kWindowClassW, kGameTitle)) {
    if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
    SetForegroundWindow(running);
  }
  return false;
}

}  // namespace platform
