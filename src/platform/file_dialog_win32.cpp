/*
 * Shows the system's open-file dialog, limited to JPEG and PNG files, and returns the chosen path;
 * both the file and its folder must exist.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <string>

#include "platform/file_dialog.h"

namespace platform {

std::optional<std::filesystem::path> ChoosePhoto(const std::string& title, std::string& problem) {
  problem.clear();
  wchar_t file[MAX_PATH * 4] = {};
  std::wstring wideTitle(title.begin(), title.end());  // the titles are plain ASCII
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  // Pairs of a label and a pattern, each ending in NUL; the literal's own terminator supplies the
  // second NUL that ends the list.
  dialog.lpstrFilter = L"Photos (*.jpg; *.png)\0*.jpg;*.jpeg;*.png\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = static_cast<DWORD>(sizeof file / sizeof file[0]);
  dialog.lpstrTitle = wideTitle.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::filesystem::path(file);
}

}  // namespace platform
