#include "ui/input_router.h"

#include <cstring>

#include "platform/keyboard_hook.h"
#include "platform/window_messages.h"
#include "ui/clock.h"
#include "ui/control.h"
#include "ui/edit_menu.h"
#include "ui/form.h"
#include "ui/text_box.h"
#include "ui/tool_tip.h"

namespace ui {
using namespace platform::codes;

namespace {

bool IsLetter(int c) { return c >= 'a' && c <= 'z'; }

// What Shift makes of a key on the US layout; stands in where the window
// system typed nothing for a Ctrl chord (SDL on Wayland never does).
int UsShifted(int c) {
  static constexpr const char* kPlain = "1234567890-=[]\\;',./`";
  static constexpr const char* kShifted = "!@#$%^&*()_+{}|:\"<>?~";
  const char* at = c > 0 ? std::strchr(kPlain, c) : nullptr;
  return at ? kShifted[at - kPlain] : 0;
}

}  // namespace

InputRouter::InputRouter(const Clock& clock, ToolTip& toolTip, EditMenu& editMenu)
    : clock_(clock), toolTip_(toolTip), editMenu_(editMenu) {}

void InputRouter::SetScreen(double tppX, double tppY, int widthPx, int heightPx) {
  tppX_ = tppX;
  tppY_ = tppY;
  screenW_ = widthPx;
  screenH_ = heightPx;
}

void InputRouter::Route(const InputEvent& e, Form* top) {
  switch (e.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp:
      if (!Filter(e)) Key(e, top);
      return;
    case InputKind::Text: Text(e, top); return;
    case InputKind::MouseMove:
    case InputKind::MouseDown:
    case InputKind::MouseUp: Mouse(e, top); return;
    default: return;
  }
}

void InputRouter::Drop(const InputEvent& e) {
  if (e.kind == InputKind::KeyDown || e.kind == InputKind::KeyUp) Filter(e);
  if (e.kind == InputKind::MouseMove || e.kind == InputKind::MouseDown || e.kind == InputKind::MouseUp) {
    mouseX_ = e.x;
    mouseY_ = e.y;
  }
}

// Runs the desktop-wide filter with the record the system would hand it;
// true when the key was swallowed.
bool InputRouter::Filter(const InputEvent& e) {
  const bool down = e.kind == InputKind::KeyDown;
  platform::KBDLLHOOKSTRUCT record;
  record.vkCode = static_cast<std::uint32_t>(e.vk);
  record.scanCode = static_cast<std::uint32_t>(e.scanCode);
  record.flags = (e.extended ? LLKHF_EXTENDED : 0u) | (altHeld_ ? LLKHF_ALTDOWN : 0u) | (down ? 0u : LLKHF_UP);
  record.time = static_cast<std::uint32_t>(clock_.Now());
  const bool sys = altHeld_ || e.vk == VK_F10;
  const std::uintptr_t message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  const bool swallowed = e.vk != 0 && platform::RunKeyboardFilters(record, message);
  if (e.vk == VK_LCONTROL || e.vk == VK_RCONTROL) {
    ctrlHeld_ = down;
    ctrlSwallowed_ = down && swallowed;
  }
  if (e.vk == VK_LMENU || e.vk == VK_RMENU) altHeld_ = down && !swallowed;
  return swallowed;
}

void InputRouter::Key(const InputEvent& e, Form* top) {
  const bool down = e.kind == InputKind::KeyDown;
  if (editMenu_.IsOpen()) {
    if (down) CloseEditMenu();
    return;
  }
  TextBox* box = top ? top->ActiveControl() : nullptr;
  if (box == nullptr) return;
  if (!down) {
    box->SendMessage(WM_KEYUP, static_cast<std::uintptr_t>(e.vk), e.shift);
    return;
  }
  box->SendMessage(WM_KEYDOWN, static_cast<std::uintptr_t>(e.vk), e.shift);
  // Keys whose characters the window system does not spell out as text.
  if (e.vk == VK_RETURN || e.vk == VK_BACK || e.vk == VK_ESCAPE) {
    SendChar(top, e.vk);
    return;
  }
  if (altHeld_) return;  // Alt+key is a menu shortcut, not a character
  if (ctrlHeld_) {
    CtrlKey(e, top);
    return;
  }
  for (std::int16_t code : e.chars) SendChar(top, code);
}

void InputRouter::CtrlKey(const InputEvent& e, Form* top) {
  const int c = e.character;
  if (c < 32 || c >= 127) return;
  if (!ctrlSwallowed_) {
    if (IsLetter(c)) SendChar(top, c - 'a' + 1);  // Ctrl+letter is a control character
    return;
  }
  // The system never learnt of the Ctrl: the key types what it types without it.
  const bool shift = (e.shift & kShiftMask) != 0;
  if (IsLetter(c)) {
    SendChar(top, shift != e.capsLock ? c - 32 : c);
  } else if (!shift) {
    SendChar(top, c);
  } else if (!e.chars.empty()) {
    for (std::int16_t code : e.chars) SendChar(top, code);
  } else if (int shifted = UsShifted(c)) {
    SendChar(top, shifted);
  }
}

void InputRouter::Text(const InputEvent& e, Form* top) {
  if (editMenu_.IsOpen()) return;
  // Alt+key is a menu shortcut, not a character; Ctrl+key was spelled out on its key.
  if (ctrlHeld_ || altHeld_) return;
  for (std::int16_t code : e.chars) SendChar(top, code);
}

void InputRouter::SendChar(Form* top, int code) {
  TextBox* box = top ? top->ActiveControl() : nullptr;
  if (box != nullptr) box->SendMessage(WM_CHAR, static_cast<std::uintptr_t>(static_cast<std::uint16_t>(code)), 0);
}

void InputRouter::Mouse(const InputEvent& e, Form* top) {
  mouseX_ = e.x;
  mouseY_ = e.y;
  if (top == nullptr) return;
  if (editMenu_.IsOpen()) {
    if (e.kind == InputKind::MouseDown) CloseEditMenu();
    return;
  }
  const double tx = e.x * tppX_, ty = e.y * tppY_;
  Control* over = top->HitTest(tx, ty);
  switch (e.kind) {
    case InputKind::MouseMove:
      if (toolTip_.Hover(over, clock_.Now()) && Repaint) Repaint();
      if (over && over->MouseMove) over->MouseMove(e.button, e.shift, tx - over->Left(), ty - over->Top());
      return;
    case InputKind::MouseDown: Press(e, over); return;
    case InputKind::MouseUp: Release(e, over, *top); return;
    default: return;
  }
}

void InputRouter::Press(const InputEvent& e, Control* over) {
  if (toolTip_.Press(over) && Repaint) Repaint();
  pressed_ = over;
  pressedBackground_ = over == nullptr;
  if (over != nullptr) over->OnButtonDown(e.button);
}

// A click is a press and a release on the same control (or both on the bare form).
void InputRouter::Release(const InputEvent& e, Control* over, Form& top) {
  Control* pressed = pressed_;
  const bool background = pressedBackground_;
  pressed_ = nullptr;
  pressedBackground_ = false;
  if (over != nullptr && over == pressed) over->OnButtonUp(e.button);
  if (e.button != kLeftButton) return;
  if (over != nullptr && over == pressed) {
    if (over->Click) over->Click();
  } else if (over == nullptr && background && top.Click) {
    top.Click();
  }
}

void InputRouter::OpenEditMenu() {
  editMenu_.Open(mouseX_, mouseY_, screenW_, screenH_);
  if (Repaint) Repaint();
}

void InputRouter::CloseEditMenu() {
  editMenu_.Close();
  if (Repaint) Repaint();
}

}  // namespace ui
