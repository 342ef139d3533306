// On X11 and Wayland every grab, cover window and shortcut inhibitor belongs
// to the process: ending it gives them all back. The filter chain runs on the
// stopped thread itself, so there is nothing else to let go.
#include <unistd.h>

#include <cstring>

#include "platform/give_back.h"

namespace platform {

void GiveBackAndEnd(const char* line, int exitCode) {
  // Straight to the file: the stopped thread may hold the lock of stdio's stream.
  (void)!write(STDERR_FILENO, line, std::strlen(line));
  _exit(exitCode);
}

}  // namespace platform
