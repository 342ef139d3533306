#pragma once

namespace platform {

// The desktop's logical dots per inch: 96 times its scale setting. Never the
// physical DPI computed from the monitor's size, which many screens misreport.
// Windows: the system's DPI, which the program's manifest asks for. X11: the
// desktop's `GDK_SCALE` or `Xft.dpi` (desktop_scale.h). Asked once the video
// system is open.
double LogicalDpi();

}  // namespace platform
