#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// The toolkit's own input event: what the window system said, in the game's
// terms, with everything decided at the edge. Screens never see the SDL event
// it came from, and tests build these directly.
enum class InputKind {
  KeyDown,
  KeyUp,
  Text,
  MouseMove,
  MouseDown,
  MouseUp,
  Close,   // the window system closes the window (log-off, shut-down)
  Expose,  // what the window shows was spoilt and must be drawn again
  Drop,    // a file was dropped onto the window (`path`, at the pointer)
};

struct InputEvent {
  InputKind kind = InputKind::KeyDown;
  int vk = 0;             // virtual-key code (keys)
  int scanCode = 0;       // hardware scan code (keys)
  bool extended = false;  // extended key (right Ctrl, Windows keys, arrows...)
  bool repeat = false;    // auto-repeat of a held key
  int shift = 0;          // kShiftMask | kCtrlMask | kAltMask held
  int character = 0;      // keys: what the key types alone in the keyboard's layout (32..126), else 0
  bool capsLock = false;  // keys: Caps Lock is on
  // Text: ANSI codes. Key down: the text the window system typed for this key, if any.
  std::vector<std::int16_t> chars;
  double x = 0, y = 0;  // pointer, pixels of the window
  int button = 0;       // kLeftButton, kRightButton, kMiddleButton
  std::string path;     // Drop: the file, UTF-8
};

}  // namespace ui
