/*
 * Keeps a text box from opening its context menu by putting NoMenuWndProc in front of the box's
 * window procedure, and taking it away again.
 */
#include "lockdown/menukey.h"

#include "platform/window_messages.h"

namespace lockdown::Menukey {

ui::WndProc PreviousWndProc = nullptr;

void BlockContextMenu(ui::TextBox& box, std::int16_t flag) {
  if (flag == 0) {
    ui::WndProc replaced = box.SetWindowProc(&NoMenuWndProc);
    // A second call gets NoMenuWndProc itself back; the box's own is kept.
    if (PreviousWndProc == nullptr) PreviousWndProc = replaced;
  } else if (PreviousWndProc != nullptr) {
    box.SetWindowProc(PreviousWndProc);
  }
}

std::intptr_t NoMenuWndProc(ui::TextBox* hwnd, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  // The request is turned into WM_NULL rather than dropped, so the saved procedure still handles
  // the call and its result is returned.
  if (msg == platform::WM_CONTEXTMENU) msg = platform::WM_NULL;
  return ui::CallWindowProc(PreviousWndProc, hwnd, msg, wParam, lParam);
}

}  // namespace lockdown::Menukey
