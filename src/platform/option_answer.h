#pragma once
#include <string>

namespace platform {

// True where options are written the Windows way (/?, /version), false where
// they are written --help, --version.
bool SlashOptions();

// Shows the answer to a command-line option where the one who asked sees it:
// on Linux the terminal (standard error for an error), on Windows a message box.
void ShowOptionAnswer(const std::string& text, bool error);

}  // namespace platform
