#pragma once
#include <string>
#include <string_view>

namespace platform {

// The folder that holds the program file, without a trailing separator.
std::string ProgramFolder();

// Turns a fixed relative text such as "\sounds\alphabet.mp3" into a native
// path under the program folder.
std::string ProgramPath(std::string_view relative);

}  // namespace platform
