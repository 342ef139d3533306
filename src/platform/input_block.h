#pragma once

namespace platform {

// Starts or ends blocking keyboard and mouse input. The toolkit's event pump
// drops input while blocked; on Windows the system is asked as well.
// Returns whether the system honoured the request (nobody needs to look).
bool BlockInput(bool block);

// True between BlockInput(true) and BlockInput(false).
bool InputBlocked();

}  // namespace platform
