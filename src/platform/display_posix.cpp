#include "platform/display.h"

namespace platform {

// X11 and Wayland scale by other means; the game draws at 96 per inch there.
double LogicalDpi() { return 96.0; }

}  // namespace platform
