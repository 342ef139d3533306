#pragma once
#include <string>
#include <vector>

#include "platform/safety_report.h"

namespace startup {

// A way out of the game that stays open on a desktop.
enum class Escape {
  NoDisplay,            // there is no desktop to start on
  KeysHeldElsewhere,    // X11: another program holds some of the listed keys
  NoInhibitor,          // Wayland: the compositor lets no program hold its shortcuts
  ThroughXWayland,      // the desktop's shortcuts never ask an XWayland window
  GnomeNotAsked,        // GNOME will ask once; until Allow its shortcuts work
  GnomeDenied,          // the parent answered Deny
  GnomeAsksEveryStart,  // no menu entry: GNOME keeps no answer
  GnomeAnswerUnknown,   // the permission store could not be read
  TextConsoles,         // Ctrl+Alt+F1..F12
  AccessFeatureOn,      // Windows: a feature that is on keeps its shortcut
  AccessUnreadable,     // Windows: a feature's setting cannot be read
  CtrlAltDel,           // Windows' security screen
  PowerButton,          // the power and sleep buttons, a laptop's lid
};

// One open way out: what happens, and the one thing a parent can do about it.
struct OpenEscape {
  Escape kind;
  std::string what;
  std::string todo;
};

// The parent's safety report: the desktop, what the game holds there while it
// shows, and every way out that stays open.
struct SafetyReport {
  std::string desktop;
  std::vector<std::string> held;
  std::vector<OpenEscape> open;
};

// Judges the observed facts: what the game will hold, what stays open.
SafetyReport JudgeDesktop(const platform::DesktopFacts& facts);

// The report as the parent reads it, ending in a line break.
std::string FormatReport(const SafetyReport& report);

}  // namespace startup
