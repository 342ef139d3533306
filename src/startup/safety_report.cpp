// What a parent needs to know before handing the game to a child: what it will
// hold on this desktop, and for each way out that stays open, one thing to do.
#include "startup/safety_report.h"

#include "version.h"

namespace startup {
namespace {

using platform::DesktopFacts;
using platform::Session;
using platform::ShortcutsAnswer;

// The shared start of several held lines. Each judge appends what else it holds and on which
// terms.
const char* const kListedKeys = "the Windows/Super keys, the menu key, Ctrl and F12";

// Takes the session name, then adds the desktop name in brackets and the SDL_VIDEODRIVER value,
// each only when not empty. For example, X11 with desktop name D and no driver gives "X11 (D)".
std::string DesktopLine(const DesktopFacts& f) {
  std::string session;
  switch (f.session) {
    case Session::NoDisplay: session = "none found"; break;
    case Session::X11: session = "X11"; break;
    case Session::WaylandNative: session = "Wayland, in a native Wayland window"; break;
    case Session::XWayland: session = "Wayland, through XWayland"; break;
    case Session::Windows: session = "Windows"; break;
  }
  if (!f.desktop.empty()) session += " (" + f.desktop + ")";
  if (!f.videoDriver.empty()) session += ", SDL_VIDEODRIVER=" + f.videoDriver;
  return session;
}

// Joins names as English does: {"A"} gives "A", {"A","B"} gives "A and B", {"A","B","C"} gives "A,
// B and C". An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

// Used for both plain X11 and XWayland. Only X11 holds the desktop's shortcuts too, while XWayland
// keeps the keys from other X programs only.
void JudgeX11Keys(const DesktopFacts& f, SafetyReport& r) {
  r.held.push_back(std::string(kListedKeys) +
                   (f.session == Session::X11
                        ? ", and the desktop's shortcuts, whichever window has the focus; the game stays in front"
                        : ", from other X programs only"));
  // Keys that another program already holds make one open escape that names them all together.
  if (f.keysHeldElsewhere.empty()) return;
  const std::string keys = Joined(f.keysHeldElsewhere);
  r.open.push_back({Escape::KeysHeldElsewhere,
                    "Another program already holds " + keys +
                        " (a desktop shortcut, say): it may still get those keys while another window has the focus.",
                    "Remove the shortcut on " + keys +
                        " in the desktop's keyboard settings, or quit the program that holds it, before the game."});
}

// Reached only on native Wayland when an inhibitor is offered. Without the menu entry, GNOME's
// stored answer cannot apply, so that case is reported alone.
void JudgeGnome(const DesktopFacts& f, SafetyReport& r) {
  if (!f.menuEntryInstalled) {
    r.open.push_back({Escape::GnomeAsksEveryStart,
                      std::string("GNOME cannot match the game to its menu entry (") + platform::kMenuEntry +
                          " is not installed): it asks \"Allow inhibiting shortcuts\" at every start and keeps no "
                          "answer.",
                      "Install the game's package, which brings the menu entry; until then answer Allow at every "
                      "start."});
    return;
  }
  // Each answer adds exactly one entry, and only Allowed counts GNOME's shortcuts as held.
  switch (f.gnomeAnswer) {
    case ShortcutsAnswer::Allowed:
      r.held.push_back(std::string(kListedKeys) +
                       ", and GNOME's shortcuts: you allowed it (Super+Escape gives them back to a grown-up until "
                       "the game is next in front)");
      return;
    case ShortcutsAnswer::Denied:
      r.open.push_back({Escape::GnomeDenied,
                        "You answered Deny when GNOME asked: its shortcuts (the Super key, Alt+Tab) work over the "
                        "game.",
                        "Open Settings, Applications, Bimbleboo and switch \"Inhibit Shortcuts\" on."});
      return;
    case ShortcutsAnswer::NotAsked:
      r.open.push_back({Escape::GnomeNotAsked,
                        "GNOME has not asked yet: at the game's first start it asks whether to \"Allow inhibiting "
                        "shortcuts\", and its shortcuts work over the game until you allow it.",
                        "Answer Allow (Enter) when GNOME asks; it remembers the answer."});
      return;
    case ShortcutsAnswer::Unknown:
      r.open.push_back({Escape::GnomeAnswerUnknown,
                        "GNOME's answer to its shortcuts question could not be read: its shortcuts may work over the "
                        "game.",
                        "Open Settings, Applications, Bimbleboo and check that \"Inhibit Shortcuts\" is on."});
      return;
  }
}

void JudgeWaylandKeys(const DesktopFacts& f, SafetyReport& r) {
  if (!f.inhibitorOffered) {
    r.open.push_back({Escape::NoInhibitor,
                      "This desktop lets no program hold its shortcuts: the Super key, Alt+Tab and its other "
                      "shortcuts work over the game.",
                      "Log in to an X11 session (chosen at the login screen), where the game holds them."});
    return;
  }
  // GNOME's own permission decides there. Any other desktop that offers the inhibitor is reported
  // as letting the game hold its shortcuts.
  if (f.gnome) return JudgeGnome(f, r);
  r.held.push_back(std::string(kListedKeys) + ", and the desktop's shortcuts: the desktop lets the game hold them");
}

void JudgeXWayland(const DesktopFacts& f, SafetyReport& r) {
  // rfind at position 0 is a prefix test: it is true when the driver value begins with "x11",
  // meaning the XWayland window was asked for. The advice is then to drop that setting rather than
  // change session.
  const bool asked = f.videoDriver.rfind("x11", 0) == 0;
  r.open.push_back({Escape::ThroughXWayland,
                    "The game would run through XWayland: the desktop's own shortcuts (the Super key, Alt+Tab, its "
                    "key bindings) never ask an X window and work over the game.",
                    asked ? "Start the game without SDL_VIDEODRIVER=x11, so that it opens a native Wayland window."
                          : "The game could not open a native Wayland window here: log in to an X11 session "
                            "(chosen at the login screen)."});
}

// Windows reports Ctrl+Alt+Del in place of console switching and returns. Other systems are judged
// by consoleSwitchKeys.
void JudgeConsoles(const DesktopFacts& f, SafetyReport& r) {
  if (f.session == Session::Windows) {
    r.open.push_back({Escape::CtrlAltDel, "Ctrl+Alt+Del always opens Windows' security screen; no program can hold it.",
                      "Press Esc (Cancel) there to come back to the game."});
    return;
  }
  if (f.consoleSwitchKeys == false) {
    r.held.push_back("Ctrl+Alt+F1..F12: this keyboard has no keys that switch to a text console");
    return;
  }
  if (f.consoleSwitchKeys == true) {
    r.open.push_back({Escape::TextConsoles,
                      "Ctrl+Alt+F1..F12 switch to a text console: they belong to the system, and no program can "
                      "hold them.",
                      "Have an administrator switch them off in the X server (Option \"DontVTSwitch\" \"true\" in "
                      "the ServerFlags of xorg.conf); meanwhile Ctrl+Alt+F7 (or F1, F2) brings the desktop back."});
    return;
  }
  // Reached when consoleSwitchKeys matched neither true nor false above. The report can only say
  // the keys may switch, and explains how to come back.
  r.open.push_back({Escape::TextConsoles,
                    "Ctrl+Alt+F1..F12 may switch to a text console: the system decides, and no program can hold them.",
                    "If the screen turns to text, Ctrl+Alt with F1, F2 or F7 brings the desktop back."});
}

struct AccessNames {
  const char* feature;
  const char* shortcut;
};

// Gives each feature's name and the shortcut that turns it on, for the report's sentences.
AccessNames NamesOf(platform::AccessFeature feature) {
  switch (feature) {
    case platform::AccessFeature::StickyKeys: return {"Sticky Keys", "pressing Shift five times"};
    case platform::AccessFeature::FilterKeys: return {"Filter Keys", "holding right Shift for eight seconds"};
    case platform::AccessFeature::ToggleKeys: return {"Toggle Keys", "holding Num Lock for five seconds"};
  }
  // Used after the switch for a value no case covers. The sentences then carry empty names.
  return {"", ""};
}

// Sorts one feature into one of four outcomes: unreadable, quietened for the session, on with a
// live shortcut, or shortcut off.
void JudgeAccess(const platform::AccessShortcut& a, SafetyReport& r) {
  const AccessNames n = NamesOf(a.feature);
  const std::string name = n.feature;
  const std::string where = "Settings, Accessibility, Keyboard";
  // An empty flags value means the setting could not be read.
  if (!a.flags) {
    r.open.push_back({Escape::AccessUnreadable,
                      "The " + name + " setting cannot be read: its shortcut (" + n.shortcut + ") may open a dialog.",
                      "Switch the " + name + " shortcut off in " + where + "."});
  } else if (platform::SuspensionQuiets(*a.flags)) {
    // Checked before the feature-on test, so whatever SuspensionQuiets accepts counts as held.
    r.held.push_back("the " + name + " shortcut (" + n.shortcut +
                     "): switched off while the game runs, for this session only");
  } else if (*a.flags & platform::kFeatureOn && *a.flags & (platform::kHotkeyActive | platform::kConfirmHotkey)) {
    // Open only when the feature is on and its hotkey or confirm-hotkey bit is set.
    r.open.push_back({Escape::AccessFeatureOn,
                      name + " is on, so the game leaves it and its shortcut (" + n.shortcut + ") alone.",
                      "If nobody here needs it, switch " + name + " off in " + where + " before the game."});
  } else {
    // The shortcut is off. The feature's own state is mentioned only when it is on.
    r.held.push_back(name + ": " + ((*a.flags & platform::kFeatureOn) ? "on, as you set it, " : "") +
                     "its shortcut is off");
  }
}

// Zero displays adds nothing. On native Wayland, the line also warns that a click on a cover can
// move the keyboard there.
void JudgeScreens(const DesktopFacts& f, SafetyReport& r) {
  if (f.displays > 1)
    r.held.push_back(
        std::to_string(f.displays) +
        " screens: every screen but the game's is covered by a plain white window that keeps clicks "
        "from the programs beneath" +
        (f.session == Session::WaylandNative ? " (a click there can move the keyboard to that cover)" : ""));
  else if (f.displays == 1)
    r.held.push_back("one screen, the game's own; a screen plugged in or switched on later is covered too");
}

}  // namespace

// Sets the desktop line, then runs the judges for the session kind. With no display it returns at
// once with that single open escape, skipping screens, consoles and the power button.
SafetyReport JudgeDesktop(const DesktopFacts& f) {
  SafetyReport r;
  r.desktop = DesktopLine(f);
  switch (f.session) {
    case Session::NoDisplay:
      r.open.push_back({Escape::NoDisplay, "No desktop was found, so the game cannot start here.",
                        "Run this check on the desktop the child will use (DISPLAY or WAYLAND_DISPLAY set)."});
      return r;
    case Session::X11: JudgeX11Keys(f, r); break;
    // XWayland gets both its own open escape and the X11 key lines in their XWayland wording.
    case Session::XWayland:
      JudgeXWayland(f, r);
      JudgeX11Keys(f, r);
      break;
    case Session::WaylandNative: JudgeWaylandKeys(f, r); break;
    // Only Windows reads the accessibility shortcuts, one entry per feature in the order the facts
    // list them.
    case Session::Windows:
      r.held.push_back(std::string(kListedKeys) + ", for every program: the game's keyboard filter swallows them");
      for (const platform::AccessShortcut& a : f.accessShortcuts) JudgeAccess(a, r);
      break;
  }
  // Shared by every session that has a display. The power button is always added last, so the open
  // list is never empty here.
  JudgeScreens(f, r);
  JudgeConsoles(f, r);
  r.open.push_back({Escape::PowerButton,
                    "The power and sleep buttons, and a laptop's lid, belong to the system, not to the game.",
                    "Set the power button to do nothing in the system's power settings, or keep it out of reach."});
  return r;
}

// Writes the header with the short version, the held list only when it is not empty, the open list
// numbered from 1 in the order the judges added entries, and a closing note. Every line ends in a
// line break.
std::string FormatReport(const SafetyReport& r) {
  std::string text = std::string("Bimbleboo ") + BB_VERSION_SHORT +
                     " safety check: what the game can keep from a child here (nothing was changed)\n\n" +
                     "Desktop: " + r.desktop + "\n";
  if (!r.held.empty()) {
    text += "\nSafe while a screen of the game shows:\n";
    for (const std::string& h : r.held) text += "  - " + h + "\n";
  }
  text += "\nWays out that stay open, and what you can do:\n";
  for (std::size_t i = 0; i < r.open.size(); ++i)
    text += "  " + std::to_string(i + 1) + ". " + r.open[i].what + "\n     What to do: " + r.open[i].todo + "\n";
  text +=
      "\nA grown-up always quits with the cross in the top right corner; every key comes back when the game "
      "ends. A game that stops answering for 5 seconds ends itself, so the keys come back then too.\n";
  return text;
}

}  // namespace startup
