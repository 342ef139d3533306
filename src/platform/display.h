#pragma once

namespace platform {

// The desktop's logical dots per inch: 96 times its scale setting. Never the
// physical DPI computed from the monitor's size, which many screens misreport.
double LogicalDpi();

}  // namespace platform
