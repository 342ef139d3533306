#pragma once
#include <atomic>
#include <cstdint>

#include "platform/keyboard_hook.h"

namespace lockdown::KeyBoardHook {

// The installed filter's handle; 0 while none is installed. Atomic because on
// Windows the filter runs on a thread of its own.
extern std::atomic<platform::HookHandle> HookHandle;
// The last event record the filter was handed on this thread; only its vkCode
// is looked at. One per thread: on Windows the filter runs on the hook's own
// thread and, for keys the game itself receives, on the game's thread, and a
// key must never be judged by a record another thread just wrote.
extern thread_local platform::KBDLLHOOKSTRUCT HookEvent;

// True for the keys the filter swallows, by virtual-key code.
bool Swallows(std::uint32_t vkCode);
// Installs the desktop-wide filter of system keys, replacing an earlier one;
// while it is in, the system's accessibility shortcuts are taken away too.
void HookKeyboard();
// Removes the filter if one is installed and gives the shortcuts back;
// otherwise does nothing.
void UnhookKeyboard();
// The filter itself: swallows the listed keys (returns 1), hands everything
// else on to the next filter and returns its result.
std::intptr_t KeyboardProc(int nCode, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace lockdown::KeyBoardHook
