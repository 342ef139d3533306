#pragma once

namespace platform {

// The way out when the user-interface thread has stopped answering, called
// from another thread and never waiting on the stopped one: the keyboard
// filter lets every key through, the accessibility shortcuts come back,
// `line` goes to standard error, and the process ends at once with
// `exitCode` (which ends its grabs, covers and shortcut inhibitor too).
[[noreturn]] void GiveBackAndEnd(const char* line, int exitCode);

}  // namespace platform
