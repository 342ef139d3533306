// The keyboard filter runs on a thread of its own and goes on swallowing keys
// while the game's thread is stopped; the system removes only a filter that
// itself stops answering. So the filter is told to let every key through
// first, then the process is ended without the clean-ups of an ordinary exit,
// which could wait on locks the stopped thread holds. The system removes the
// filter and the windows with the process.
#include "platform/keyboard_hook.h"  // before windows.h, whose macros share its names

#include "platform/access_hotkeys.h"
#include "platform/give_back.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstring>

namespace platform {

void GiveBackAndEnd(const char* line, int exitCode) {
  LetEveryKeyThrough();
  RestoreAccessHotkeysFromAnyThread();
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
  for (;;) Sleep(INFINITE);  // never reached: the process is gone
}

}  // namespace platform
