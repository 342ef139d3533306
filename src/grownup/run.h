#pragma once

namespace grownup {

// Opens the grown-up's window on the user's own folder and runs it until it
// is closed; the process's exit code.
int RunMakeItYours();

}  // namespace grownup
