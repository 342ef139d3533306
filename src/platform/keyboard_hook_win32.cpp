// The low-level keyboard filter on Windows: the system's own chain. Each filter
// runs on a thread of its own that does nothing but pump messages. Windows calls
// a low-level filter only while its installing thread pumps, and quietly drops
// one that keeps it waiting, while the game's thread pauses for 80 ms per
// picture at start-up and 600 ms after every key.
#include "platform/keyboard_hook.h"  // before windows.h, whose macros share these names

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef SetWindowsHookEx  // ours keeps its own name

#include <atomic>
#include <future>
#include <list>
#include <mutex>
#include <thread>

namespace platform {
namespace {

struct Pump {
  LowLevelKeyboardProc proc = nullptr;
  std::thread thread;
  DWORD threadId = 0;
  HHOOK hook = nullptr;
  std::future<bool> removed;
};

struct Installed {
  DWORD threadId = 0;
  HHOOK hook = nullptr;
};

std::mutex pumpsLock;
// Never destroyed: a pump still running at the end goes with the process.
std::list<Pump>& pumps = *new std::list<Pump>;

// The system calls a filter on the thread that installed it, so each pump
// thread knows its own.
thread_local LowLevelKeyboardProc threadFilter = nullptr;
// True while the event pump asks our filters about a key outside the system's chain.
thread_local bool asking = false;

// Set when the game's thread has stopped answering: the filters step aside
// without a lock, as the stopped thread may hold one.
std::atomic<bool> everyKeyThrough{false};

LRESULT CALLBACK CallFilter(int nCode, WPARAM wParam, LPARAM lParam) {
  if (everyKeyThrough) return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
  return threadFilter(nCode, wParam, lParam);
}

void RunPump(LowLevelKeyboardProc proc, std::promise<Installed> installed, std::promise<bool> removed) {
  threadFilter = proc;
  MSG msg;
  // Makes the thread's message queue before anyone can post the quit to it.
  ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  HHOOK hook = ::SetWindowsHookExW(WH_KEYBOARD_LL, &CallFilter, ::GetModuleHandleW(nullptr), 0);
  installed.set_value(Installed{::GetCurrentThreadId(), hook});
  if (hook == nullptr) return;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  removed.set_value(::UnhookWindowsHookEx(hook) != 0);
}

}  // namespace

HookHandle SetWindowsHookEx(int idHook, LowLevelKeyboardProc proc) {
  if (idHook != WH_KEYBOARD_LL || proc == nullptr) return 0;
  std::promise<Installed> promise;
  std::future<Installed> future = promise.get_future();
  std::promise<bool> removal;
  std::future<bool> removed = removal.get_future();
  std::thread thread(RunPump, proc, std::move(promise), std::move(removal));
  Installed installed = future.get();
  if (installed.hook == nullptr) {
    thread.join();
    return 0;
  }
  std::lock_guard<std::mutex> lock(pumpsLock);
  pumps.push_back(Pump{proc, std::move(thread), installed.threadId, installed.hook, std::move(removed)});
  return reinterpret_cast<HookHandle>(installed.hook);
}

bool UnhookWindowsHookEx(HookHandle hook) {
  std::thread thread;
  std::future<bool> removed;
  {
    std::lock_guard<std::mutex> lock(pumpsLock);
    auto it = pumps.begin();
    while (it != pumps.end() && reinterpret_cast<HookHandle>(it->hook) != hook) ++it;
    if (it == pumps.end()) return false;
    // The pump removes its filter itself once it stops.
    ::PostThreadMessageW(it->threadId, WM_QUIT, 0, 0);
    thread = std::move(it->thread);
    removed = std::move(it->removed);
    pumps.erase(it);
  }
  thread.join();
  return removed.get();
}

std::intptr_t CallNextHookEx(HookHandle hook, int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  if (asking) return 0;  // no system chain to hand on to
  return ::CallNextHookEx(reinterpret_cast<HHOOK>(hook), nCode, wParam, lParam);
}

// The system runs the real chain before the game hears of a key, but while SDL
// holds its keyboard grab its own filter, newer than ours, hands the Windows
// keys, Ctrl, Alt, Tab and Esc straight to the window. Asking our filters again
// tells the toolkit which of those they swallow, so that a swallowed Ctrl
// changes nothing of the letter typed with it. Keys that came the system's way
// passed our filters already and get the same answer.
bool RunKeyboardFilters(KBDLLHOOKSTRUCT& event, std::uintptr_t message) {
  std::lock_guard<std::mutex> lock(pumpsLock);
  asking = true;
  bool swallowed = false;
  for (auto it = pumps.rbegin(); it != pumps.rend() && !swallowed; ++it)  // newest first
    swallowed = it->proc(HC_ACTION, message, reinterpret_cast<std::intptr_t>(&event)) != 0;
  asking = false;
  return swallowed;
}

void LetEveryKeyThrough() { everyKeyThrough = true; }

}  // namespace platform
