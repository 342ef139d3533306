/*
 * Paints the box and routes its mouse and keyboard input through the window procedure held in
 * proc_. DefaultWndProc edits the text for characters, and turns a right-button release, Shift+F10
 * or the application key into a context-menu request that opens the edit menu.
 */
#include "ui/text_box.h"

#include "platform/window_messages.h"
#include "ui/form.h"

namespace ui {
using namespace platform::codes;

namespace {
// A single-line edit box holds at most this many characters, like the system's.
constexpr std::size_t kMaxTextLength = 32767;
}  // namespace

TextBox::TextBox(std::string name) : Control(std::move(name)) {}

void TextBox::Paint(Painter& painter) {
  PixelRect r = painter.ToPixels(Left(), Top(), Width(), Height());
  painter.FillRect(r, kWhite);
  painter.DrawRoundRect(r, 0, 1, Color{122, 122, 122});
  // The text sits 3 pixels in from each edge, inside the one-pixel grey border.
  PixelRect inner{r.x + 3, r.y + 3, r.w - 6, r.h - 6};
  painter.DrawText(text_, FontSpec{}, kWindowText, inner, false);
}

void TextBox::OnButtonDown(int button) {
  if (button == kRightButton) SendMessage(WM_RBUTTONDOWN, 0, 0);
}

void TextBox::OnButtonUp(int button) {
  if (button == kRightButton) SendMessage(WM_RBUTTONUP, 0, 0);
}

void TextBox::SetFocus() {
  if (Parent() != nullptr) Parent()->SetActiveControl(this);
}

bool TextBox::HasFocus() const { return Parent() != nullptr && Parent()->ActiveControl() == this; }

WndProc TextBox::SetWindowProc(WndProc proc) {
  WndProc old = proc_;
  proc_ = proc;
  return old;
}

std::intptr_t TextBox::SendMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  // Each message goes to the procedure installed now, so a replacing procedure sees it before the
  // one it hands on to; with a null procedure the message is dropped and 0 returned.
  return CallWindowProc(proc_, this, msg, wParam, lParam);
}

std::intptr_t TextBox::DefaultWndProc(TextBox* box, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (msg) {
    case WM_CHAR: {
      // KeyPress may rewrite the code before the box acts on it, and a code set to 0 matches
      // neither branch below, so nothing is typed.
      auto code = static_cast<std::int16_t>(wParam);
      if (box->KeyPress) box->KeyPress(code);
      if (code == VK_BACK) {
        std::string t = box->Text();
        if (!t.empty()) t.pop_back();
        box->SetText(t);
      } else if ((code >= 32 || code < 0) && box->Text().size() < kMaxTextLength) {
        // Control codes below 32, other than backspace, are dropped. A negative code keeps its low
        // byte, so -23 appends 0xE9. Nothing is added once the text holds kMaxTextLength
        // characters.
        box->SetText(box->Text() + static_cast<char>(code & 0xFF));
      }
      return 0;
    }
    case WM_KEYDOWN:
      // Shift+F10 and the application key ask for the menu, as on the desktop.
      if (wParam == VK_APPS || (wParam == VK_F10 && (lParam & kShiftMask))) box->SendMessage(WM_CONTEXTMENU, 0, -1);
      return 0;
    // The release's lParam is passed on as the menu request's position, where a keyboard request
    // passes -1.
    case WM_RBUTTONUP: box->SendMessage(WM_CONTEXTMENU, 0, lParam); return 0;
    case WM_CONTEXTMENU:
      if (box->ShowEditMenu) box->ShowEditMenu(*box);
      return 0;
    default: return 0;
  }
}

}  // namespace ui
