#pragma once
#include <cstdint>

#include "ui/text_box.h"

namespace lockdown::Menukey {

// The text box's own window procedure, saved by the first subclassing and
// kept from then on; null until then.
extern ui::WndProc PreviousWndProc;

// Flag 0 puts NoMenuWndProc in front of the box's procedure; any other flag
// gives the box its saved procedure back (nothing before the first flag 0).
void BlockContextMenu(ui::TextBox& box, std::int16_t flag);
// Hands every message on to the saved procedure, a context-menu request as
// WM_NULL, so the box never opens its edit menu.
std::intptr_t NoMenuWndProc(ui::TextBox* hwnd, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace lockdown::Menukey
