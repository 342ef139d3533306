#pragma once
#include <string_view>

namespace platform {

// The scale a Linux desktop asks programs to draw at, as dots per inch:
// `GDK_SCALE` (a whole factor) where the user set it, else `Xft.dpi` from the
// X resources (the text of the screen's resource database), else 96.
// Either may be null when absent.
double DesktopDpi(const char* gdkScale, const char* xResources);

}  // namespace platform
