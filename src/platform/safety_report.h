#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/access_hotkeys.h"

namespace platform {

// How the game would reach the desktop it is started on.
enum class Session { NoDisplay, X11, WaylandNative, XWayland, Windows };

// GNOME's answer to its question whether the game may hold the desktop's shortcuts.
enum class ShortcutsAnswer { NotAsked, Allowed, Denied, Unknown };

// One of Windows' accessibility features as read; nullopt flags: unreadable.
struct AccessShortcut {
  AccessFeature feature;
  std::optional<std::uint32_t> flags;
};

// What the game can observe of the desktop before it starts, read without
// changing anything: the facts the parent's safety report is made from.
struct DesktopFacts {
  Session session = Session::NoDisplay;
  std::string desktop;      // the desktop's own name (XDG_CURRENT_DESKTOP), empty if unknown
  std::string videoDriver;  // SDL_VIDEODRIVER when the user set it
  int displays = 0;         // 0: not counted
  // X11: the listed keys another program already holds with some modifiers.
  std::vector<std::string> keysHeldElsewhere;
  // X11: the keymap switches to a text console on Ctrl+Alt+F1; nullopt: not known.
  std::optional<bool> consoleSwitchKeys;
  bool inhibitorOffered = false;  // Wayland: the compositor offers to hold shortcuts
  bool gnome = false;
  ShortcutsAnswer gnomeAnswer = ShortcutsAnswer::Unknown;
  bool menuEntryInstalled = false;              // GNOME keeps its answer only for a menu entry
  std::vector<AccessShortcut> accessShortcuts;  // Windows
};

// The application id GNOME knows the game by: its menu entry's file name.
inline constexpr const char* kMenuEntry = "org.bimbleboo.Bimbleboo.desktop";

// Looks at the desktop the game would start on without changing it: no window
// is shown, no setting changed, nothing written. `listed` tells the virtual-key
// codes of the keys the game's filter swallows.
DesktopFacts ObserveDesktop(bool (*listed)(std::uint32_t vkCode));

}  // namespace platform
