/*
 * Translates an X keysym into the virtual-key code the game's key events use, so that keyboard
 * filters written for those codes can be asked about X keys.
 */
#include "platform/x11_keys.h"

#include <X11/keysym.h>

#include "platform/keyboard_hook.h"

namespace platform {

std::uint32_t VirtualKeyFromKeysym(unsigned long keysym) {
  // Letters map to their uppercase codes: XK_c lies two past XK_a, giving 'A' + 2 = 'C'.
  if (keysym >= XK_a && keysym <= XK_z) return 'A' + static_cast<std::uint32_t>(keysym - XK_a);
  if (keysym >= XK_0 && keysym <= XK_9) return '0' + static_cast<std::uint32_t>(keysym - XK_0);
  // F1 is 0x70, so F10 gives 0x70 + 9 = 0x79.
  if (keysym >= XK_F1 && keysym <= XK_F24) return 0x70 + static_cast<std::uint32_t>(keysym - XK_F1);
  switch (keysym) {
    case XK_Return: return 0x0D;
    case XK_Escape: return 0x1B;
    case XK_BackSpace: return 0x08;
    case XK_Tab:
    case XK_ISO_Left_Tab: return 0x09;
    case XK_space: return 0x20;
    case XK_Caps_Lock: return 0x14;
    case XK_Print: return 0x2C;
    case XK_Scroll_Lock: return 0x91;
    case XK_Pause: return 0x13;
    case XK_Num_Lock: return 0x90;
    case XK_Menu: return 0x5D;
    case XK_Control_L: return 0xA2;
    case XK_Control_R: return 0xA3;
    case XK_Shift_L: return 0xA0;
    case XK_Shift_R: return 0xA1;
    case XK_Alt_L:
    // Alt and Meta on each side report as that side's Alt key, and the level-3 shift reports as
    // right Alt.
    case XK_Meta_L: return 0xA4;
    case XK_Alt_R:
    case XK_Meta_R:
    case XK_ISO_Level3_Shift: return 0xA5;
    case XK_Super_L: return 0x5B;
    case XK_Super_R: return 0x5C;
    default: return 0;
  }
}

bool FiltersSwallowKeysym(unsigned long keysym) {
  KBDLLHOOKSTRUCT probe;
  // A key with no code is never reported as swallowed; any other key is run through the filters as
  // a key-down.
  probe.vkCode = VirtualKeyFromKeysym(keysym);
  return probe.vkCode != 0 && RunKeyboardFilters(probe, WM_KEYDOWN);
}

}  // namespace platform
