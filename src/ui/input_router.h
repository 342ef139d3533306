#pragma once
#include <cstdint>
#include <functional>

#include "ui/input_event.h"

namespace ui {

class Clock;
class Control;
class EditMenu;
class Form;
class ToolTip;

// Where input goes, as plain code over InputEvent: every key passes the
// desktop-wide keyboard filter first, then reaches the focused text box as
// key messages and characters (with the rules for a held Ctrl or Alt);
// pointer events go to the control under the pointer (hover, press, click),
// with the tooltip and the edit menu on top.
class InputRouter {
 public:
  InputRouter(const Clock& clock, ToolTip& toolTip, EditMenu& editMenu);

  // The screen events land on: twips per pixel and its size in pixels.
  void SetScreen(double tppX, double tppY, int widthPx, int heightPx);
  // Asked for whenever an overlay appears or goes.
  std::function<void()> Repaint;

  // Hands one event to the top form `top` (null: none shown).
  void Route(const InputEvent& e, Form* top);
  // An event the input block drops: the filter still sees keys, as the
  // system's would, and the pointer still moves.
  void Drop(const InputEvent& e);
  // A form went: no press is pending any more.
  void ForgetPress() { pressed_ = nullptr; }
  // Opens the edit menu at the pointer.
  void OpenEditMenu();

  double PointerX() const { return mouseX_; }
  double PointerY() const { return mouseY_; }

 private:
  bool Filter(const InputEvent& e);
  void Key(const InputEvent& e, Form* top);
  void CtrlKey(const InputEvent& e, Form* top);
  void Text(const InputEvent& e, Form* top);
  void Mouse(const InputEvent& e, Form* top);
  void Press(const InputEvent& e, Control* over);
  void Release(const InputEvent& e, Control* over, Form& top);
  void CloseEditMenu();
  static void SendChar(Form* top, int code);

  const Clock& clock_;
  ToolTip& toolTip_;
  EditMenu& editMenu_;
  double tppX_ = 15, tppY_ = 15;
  int screenW_ = 1024, screenH_ = 768;
  double mouseX_ = -1, mouseY_ = -1;  // pixels
  Control* pressed_ = nullptr;
  bool pressedBackground_ = false;
  // Ctrl and Alt as the keys went by; a Ctrl the filter swallowed is one the system never saw.
  bool ctrlHeld_ = false;
  bool ctrlSwallowed_ = false;
  bool altHeld_ = false;
};

}  // namespace ui
