#pragma once
#include <cstdint>

namespace ui {

// Message numbers of the text box's window procedure, as the system numbers them.
constexpr std::uint32_t WM_NULL = 0x0000;
constexpr std::uint32_t WM_CONTEXTMENU = 0x007B;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_CHAR = 0x0102;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;

// Virtual-key codes the toolkit itself looks at.
constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
              VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_APPS = 0x5D,
              VK_F10 = 0x79, VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1;

}  // namespace ui
