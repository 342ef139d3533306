// A program of the Windows subsystem has no terminal to write to: its answer
// is a message box, as Windows programs answer /?.
#include <windows.h>

#include "platform/option_answer.h"

namespace platform {

bool SlashOptions() { return true; }

void ShowOptionAnswer(const std::string& text, bool error) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(length > 0 ? length : 1, L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
  MessageBoxW(nullptr, wide.c_str(), L"Bimbleboo", MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace platform
