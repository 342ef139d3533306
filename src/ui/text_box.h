#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui/control.h"

namespace ui {

class TextBox;

// A window procedure of the text box: handle, message, wParam, lParam.
using WndProc = std::intptr_t (*)(TextBox* hwnd, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

// A single-line text box: the one windowed control that takes the keyboard
// focus. Its messages go through a replaceable window procedure, so that a
// caller can put its own procedure in front and hand on to the previous one.
class TextBox : public Control {
 public:
  explicit TextBox(std::string name);

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { Set(text_, text); }

  bool IsWindowed() const override { return true; }
  void Paint(Painter& painter) override;
  // The right button reaches the window procedure, which asks for the menu on its release.
  void OnButtonDown(int button) override;
  void OnButtonUp(int button) override;

  // Gives this box the keyboard focus of its form.
  void SetFocus();
  bool HasFocus() const;

  // Replaces the window procedure and returns the one it replaced.
  WndProc SetWindowProc(WndProc proc);
  WndProc WindowProc() const { return proc_; }
  // Runs the current window procedure for a message.
  std::intptr_t SendMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
  // The box's own procedure: characters to the key-press event, the edit menu
  // on a context-menu request.
  static std::intptr_t DefaultWndProc(TextBox* hwnd, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

  // Raised for every character; the code may be changed or set to 0 (none).
  std::function<void(std::int16_t& keyAscii)> KeyPress;
  // Shows the small edit menu; set by the toolkit.
  std::function<void(TextBox&)> ShowEditMenu;

 private:
  std::string text_;
  WndProc proc_ = &TextBox::DefaultWndProc;
};

// Calls a window procedure directly, as the system's CallWindowProc does.
inline std::intptr_t CallWindowProc(WndProc proc, TextBox* hwnd, std::uint32_t msg, std::uintptr_t wParam,
                                    std::intptr_t lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

}  // namespace ui
