#pragma once

struct SDL_Window;

namespace platform {

// The name of the program's icon group, as the icon loader takes it.
inline constexpr const char* kProgramIconName = "#1";

// Gives the window the large and small icons of the program's icon resource
// named iconResName; with setAsAppIcon, its outermost owner gets them too
// (that is the icon the taskbar and task switcher show). A missing resource
// leaves the window without icons. Reports nothing.
void SetIcon(SDL_Window* window, const char* iconResName, bool setAsAppIcon);

}  // namespace platform
