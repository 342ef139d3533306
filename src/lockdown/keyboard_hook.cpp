#include "lockdown/keyboard_hook.h"

#include <cstring>

#include "platform/access_hotkeys.h"

namespace lockdown::KeyBoardHook {

std::atomic<platform::HookHandle> HookHandle{0};
thread_local platform::KBDLLHOOKSTRUCT HookEvent;

// The keys a child leaves the game by: generic Ctrl and Alt, both Windows
// keys, the application key, F12, left and right Ctrl. The left and right Alt
// codes, which is how the system reports Alt to this filter, are not listed.
bool Swallows(std::uint32_t vkCode) {
  switch (vkCode) {
    case 17:
    case 18:
    case 91:
    case 92:
    case 93:
    case 123:
    case 162:
    case 163: return true;
    default: return false;
  }
}

void HookKeyboard() {
  UnhookKeyboard();  // a second install replaces the first, never stacks
  HookHandle = platform::SetWindowsHookEx(platform::WH_KEYBOARD_LL, &KeyboardProc);
  // Keys the filter cannot see: the system's own accessibility shortcuts.
  if (HookHandle != 0) platform::SuspendAccessHotkeys();
}

void UnhookKeyboard() {
  if (HookHandle == 0) return;
  platform::UnhookWindowsHookEx(HookHandle);  // a failure changes nothing: the handle is dropped
  HookHandle = 0;
  platform::RestoreAccessHotkeys();
}

std::intptr_t KeyboardProc(int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  if (nCode == platform::HC_ACTION) {
    std::memcpy(&HookEvent, reinterpret_cast<const void*>(lParam), sizeof HookEvent);
    if (Swallows(HookEvent.vkCode)) return 1;
  }
  return platform::CallNextHookEx(HookHandle, nCode, wParam, lParam);
}

}  // namespace lockdown::KeyBoardHook
