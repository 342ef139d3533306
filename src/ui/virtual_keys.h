#pragma once

namespace ui {

// The system's virtual-key code for a physical key, given as SDL's scan code:
// left Windows 91, right Windows 92, menu 93, F12 123, left Ctrl 162, right
// Ctrl 163, left Alt 164, right Alt 165, letters 65..90, digits 48..57. 0 for
// keys without one.
int VirtualKeyFromScancode(int scancode);

// True for keys the system marks as extended in a keyboard filter's record.
bool IsExtendedKey(int scancode);

}  // namespace ui
