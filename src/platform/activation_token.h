#pragma once
#include <optional>
#include <string>

namespace platform {

// The token a desktop hands a program it starts from its menu, with which one
// window of the program may take the focus (xdg-activation on Wayland). It
// comes as XDG_ACTIVATION_TOKEN, or as DESKTOP_STARTUP_ID alone from GNOME on
// GLib 2.74 (Debian 12); SDL's Wayland driver reads only the first, spends it
// on the next window it shows and takes it out of the environment.

// Takes the token out of the environment, both names, so that no window shown
// meanwhile spends it; nothing where there is none (nor on Windows). An empty
// token is still one.
std::optional<std::string> TakeActivationToken();

// Puts it back as XDG_ACTIVATION_TOKEN, for the window SDL shows next.
void GiveActivationToken(const std::string& token);

}  // namespace platform
