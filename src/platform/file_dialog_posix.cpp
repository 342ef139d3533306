/*
 * Picks a photo through zenity or else kdialog, whichever is found on the PATH, run through the
 * shell with popen. The dialog's printed line, with trailing newlines removed, becomes the path; a
 * nonzero exit status or empty output counts as cancelled.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_dialog.h"

namespace platform {

namespace {

bool OnPath(const char* program) {
  const std::string probe = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(probe.c_str()) == 0;
}

// Runs a dialog program; its one line of output is the chosen file.
std::optional<std::filesystem::path> Ask(const std::string& command) {
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return std::nullopt;
  std::string path;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) path += buffer;
  const int status = pclose(out);
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  if (status != 0 || path.empty()) return std::nullopt;
  return std::filesystem::path(path);
}

// Wraps the text in single quotes for the shell, writing each quote as '\'' (close, escaped quote,
// reopen), so a title like it's stays one argument.
std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

// GNOME's and KDE's own dialogs, through the programs their desktops ship for scripts.
std::optional<std::filesystem::path> ChoosePhoto(const std::string& title, std::string& problem) {
  problem.clear();
  if (OnPath("zenity"))
    return Ask("zenity --file-selection --title=" + Quoted(title) +
               " --file-filter='Photos | *.jpg *.jpeg *.png *.JPG *.JPEG *.PNG' 2>/dev/null");
  if (OnPath("kdialog"))
    return Ask("kdialog --title " + Quoted(title) + " --getopenfilename ~ 'image/jpeg image/png' 2>/dev/null");
  problem = "no file dialog here (zenity or kdialog): drop a photo onto a key instead";
  return std::nullopt;
}

}  // namespace platform
