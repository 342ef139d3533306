/*
 * Runs this process's own keyboard filter chain where the system has none. Installing puts each
 * new filter at the front; the event pump starts each key there, and a filter hands it on through
 * CallNextHookEx to the one after it. Once the atomic flag is set, from any thread, the pump asks
 * no filter at all.
 */
#include "platform/keyboard_hook.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace platform {
namespace {

struct Filter {
  HookHandle handle;
  LowLevelKeyboardProc proc;
};

// Newest first, as the system calls them.
std::vector<Filter> chain;
// Counts up from 1, so no handle is 0, and a removed one is never given again.
HookHandle lastHandle = 0;
std::atomic<bool> everyKeyThrough{false};

std::intptr_t CallFrom(std::size_t index, int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  if (index >= chain.size()) return 0;
  return chain[index].proc(nCode, wParam, lParam);
}

}  // namespace

HookHandle SetWindowsHookEx(int idHook, LowLevelKeyboardProc proc) {
  if (idHook != WH_KEYBOARD_LL || proc == nullptr) return 0;
  chain.insert(chain.begin(), Filter{++lastHandle, proc});
  return lastHandle;
}

bool UnhookWindowsHookEx(HookHandle hook) {
  auto it = std::find_if(chain.begin(), chain.end(), [&](const Filter& f) { return f.handle == hook; });
  if (it == chain.end()) return false;
  chain.erase(it);
  return true;
}

std::intptr_t CallNextHookEx(HookHandle hook, int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  auto it = std::find_if(chain.begin(), chain.end(), [&](const Filter& f) { return f.handle == hook; });
  // An unknown handle hands on to nobody: the answer is then 0.
  std::size_t next = (it == chain.end()) ? chain.size() : static_cast<std::size_t>(it - chain.begin()) + 1;
  return CallFrom(next, nCode, wParam, lParam);
}

bool RunKeyboardFilters(KBDLLHOOKSTRUCT& event, std::uintptr_t message) {
  if (everyKeyThrough) return false;
  return CallFrom(0, HC_ACTION, message, reinterpret_cast<std::intptr_t>(&event)) != 0;
}

void LetEveryKeyThrough() { everyKeyThrough = true; }

}  // namespace platform
