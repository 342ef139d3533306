#pragma once
#include <filesystem>

namespace platform {

// The per-user folder of a parent's own pictures, words and recordings
// ($XDG_DATA_HOME/bimbleboo/own, by default ~/.local/share/bimbleboo/own;
// %APPDATA%\Bimbleboo\own on Windows). Empty when the system names no such place.
// The folder itself may not exist.
std::filesystem::path OwnFolder();

}  // namespace platform
