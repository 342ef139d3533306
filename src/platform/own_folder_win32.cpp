#include <cstdlib>
#include <cwchar>

#include "platform/own_folder.h"

namespace platform {

std::filesystem::path OwnFolder() {
  // Wide, so that a user name outside the ANSI code page still finds the folder.
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || appData[0] == L'\0') return {};
  return std::filesystem::path(appData) / L"Bimbleboo" / L"own";
}

}  // namespace platform
