#pragma once
#include <cstdint>
#include <vector>

namespace ui {

// The toolkit's own input event: what the window system said, in the game's
// terms. Screens never see the SDL event it came from.
enum class InputKind { KeyDown, KeyUp, Text, MouseMove, MouseDown, MouseUp, Close };

struct InputEvent {
  InputKind kind = InputKind::KeyDown;
  int vk = 0;              // virtual-key code (keys)
  int scanCode = 0;        // hardware scan code (keys)
  bool extended = false;   // extended key (right Ctrl, Windows keys, arrows...)
  bool repeat = false;     // auto-repeat of a held key
  int shift = 0;           // kShiftMask | kCtrlMask | kAltMask held
  std::vector<std::int16_t> chars;  // Text: ANSI codes
  double x = 0, y = 0;     // pointer, pixels of the window
  int button = 0;          // kLeftButton, kRightButton, kMiddleButton
};

}  // namespace ui
