// The command line and the parent's safety report, judged from facts handed
// in as a plain struct: no desktop is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/command_line.h"
#include "startup/safety_report.h"

namespace {

using platform::AccessFeature;
using platform::DesktopFacts;
using platform::Session;
using platform::ShortcutsAnswer;
using startup::Escape;
using startup::Request;

// One row: the arguments handed to ParseCommandLine, whether slash style is used, the expected
// Request, and, for Unknown, a fragment the error text must contain.
struct ParseCase {
  std::vector<std::string> args;
  bool slash;
  Request expected;
  const char* errorNames;  // for Unknown: what the error line must quote
};

// With slash false, only the double-dash forms and -h are known, and case matters ('--Help'
// fails). With slash true, the slash forms match in any case, '/?' means help, and '--help' and
// '/h' are refused. A second argument is refused either by quoting it or, when both are options,
// with 'one option at a time'.
TEST(CommandLine, ReadsEachOptionInThisSystemsWayAndRefusesTheRest) {
  const ParseCase cases[] = {
      {{}, false, Request::Play, ""},
      {{"--help"}, false, Request::Help, ""},
      {{"-h"}, false, Request::Help, ""},
      {{"--version"}, false, Request::Version, ""},
      {{"--check"}, false, Request::Check, ""},
      {{"--make-it-yours"}, false, Request::MakeItYours, ""},
      {{"--bogus"}, false, Request::Unknown, "'--bogus'"},
      {{"/?"}, false, Request::Unknown, "'/?'"},
      {{"--Help"}, false, Request::Unknown, "'--Help'"},
      {{""}, false, Request::Unknown, "''"},
      {{"--check", "now"}, false, Request::Unknown, "'now'"},
      {{"--help", "--version"}, false, Request::Unknown, "one option at a time"},
      {{}, true, Request::Play, ""},
      {{"/?"}, true, Request::Help, ""},
      {{"/version"}, true, Request::Version, ""},
      {{"/VERSION"}, true, Request::Version, ""},
      {{"/Check"}, true, Request::Check, ""},
      {{"/Make-It-Yours"}, true, Request::MakeItYours, ""},
      {{"--help"}, true, Request::Unknown, "'--help'"},
      {{"/h"}, true, Request::Unknown, "'/h'"},
  };
  for (const ParseCase& c : cases) {
    const startup::CommandLine line = startup::ParseCommandLine(c.args, c.slash);
    // The style is part of the label, so a failing row can be told apart where the same argument
    // appears under both styles, as '/?' and '--help' do.
    const std::string label = (c.args.empty() ? "(none)" : c.args[0]) + (c.slash ? " slash" : " gnu");
    EXPECT_EQ(line.request, c.expected) << label;
    if (c.expected == Request::Unknown) {
      // Only a fragment is matched, so the wording around the quoted argument can change; the
      // empty-argument row checks that it is still shown as ''.
      EXPECT_NE(line.error.find(c.errorNames), std::string::npos) << label << ": " << line.error;
      EXPECT_EQ(line.error.find('\n'), std::string::npos) << label << ": the error is one line";
    } else {
      EXPECT_TRUE(line.error.empty()) << label;
    }
  }
}

TEST(CommandLine, UsageNamesTheOptionsAsThisSystemWritesThem) {
  const std::string gnu = startup::Usage(false), slash = startup::Usage(true);
  for (const char* o : {"--check", "--help", "--version", "bimbleboo"}) EXPECT_NE(gnu.find(o), std::string::npos) << o;
  for (const char* o : {"/check", "/?", "/version", "Bimbleboo.exe"}) EXPECT_NE(slash.find(o), std::string::npos) << o;
  // Slash-style usage must not mention any double-dash form.
  EXPECT_EQ(slash.find("--"), std::string::npos);
}

// --- the safety report ---------------------------------------------------------

DesktopFacts Facts(Session session) {
  // Base facts for one session: a single display, console switch keys known to be mapped on X11,
  // and the inhibitor offered under native Wayland; every other field keeps its default.
  DesktopFacts f;
  f.session = session;
  f.displays = 1;
  if (session == Session::X11) f.consoleSwitchKeys = true;
  if (session == Session::WaylandNative) f.inhibitorOffered = true;
  return f;
}

// GNOME on native Wayland with a stored shortcuts answer. menuEntry decides whether an Allowed
// answer is enough, as the 'no menu entry' case shows.
DesktopFacts Gnome(ShortcutsAnswer answer, bool menuEntry = true) {
  DesktopFacts f = Facts(Session::WaylandNative);
  f.gnome = true;
  f.desktop = "GNOME";
  f.gnomeAnswer = answer;
  f.menuEntryInstalled = menuEntry;
  return f;
}

// Takes f by value so each case edits its own copy; the table's captureless lambdas convert to
// this function pointer.
DesktopFacts With(DesktopFacts f, void (*change)(DesktopFacts&)) {
  change(f);
  return f;
}

// Windows facts with the stored flags of the three accessibility shortcuts; nullopt marks a value
// that could not be read.
DesktopFacts Windows(std::optional<std::uint32_t> sticky, std::optional<std::uint32_t> filter,
                     std::optional<std::uint32_t> toggle) {
  DesktopFacts f = Facts(Session::Windows);
  f.accessShortcuts = {
      {AccessFeature::StickyKeys, sticky}, {AccessFeature::FilterKeys, filter}, {AccessFeature::ToggleKeys, toggle}};
  return f;
}

struct ReportCase {
  const char* name;
  DesktopFacts facts;
  std::vector<Escape> open;
  bool holdsKeys;  // the report says the game holds the listed keys
};

// Shared by two tests. The expected escapes are listed in report order, and every case except the
// one with no display ends with PowerButton. holdsKeys is false wherever the game cannot keep the
// keys: no display, no inhibitor, or a GNOME answer short of Allowed with a menu entry.
std::vector<ReportCase> ReportCases() {
  using platform::kConfirmHotkey;
  using platform::kFeatureOn;
  using platform::kHotkeyActive;
  return {
      {"no desktop", Facts(Session::NoDisplay), {Escape::NoDisplay}, false},
      {"X11, console keys mapped", Facts(Session::X11), {Escape::TextConsoles, Escape::PowerButton}, true},
      {"X11, F12 held elsewhere, no console keys",
       With(Facts(Session::X11),
            [](DesktopFacts& f) {
              f.keysHeldElsewhere = {"F12"};
              f.consoleSwitchKeys = false;
            }),
       {Escape::KeysHeldElsewhere, Escape::PowerButton},
       true},
      {"X11, keymap unread",
       With(Facts(Session::X11), [](DesktopFacts& f) { f.consoleSwitchKeys.reset(); }),
       {Escape::TextConsoles, Escape::PowerButton},
       true},
      {"XWayland",
       Facts(Session::XWayland),
       {Escape::ThroughXWayland, Escape::TextConsoles, Escape::PowerButton},
       true},
      {"XWayland, a key held by another X program",
       With(Facts(Session::XWayland), [](DesktopFacts& f) { f.keysHeldElsewhere = {"Menu"}; }),
       {Escape::ThroughXWayland, Escape::KeysHeldElsewhere, Escape::TextConsoles, Escape::PowerButton},
       true},
      {"Wayland with the inhibitor", Facts(Session::WaylandNative), {Escape::TextConsoles, Escape::PowerButton}, true},
      {"Wayland without the inhibitor",
       With(Facts(Session::WaylandNative), [](DesktopFacts& f) { f.inhibitorOffered = false; }),
       {Escape::NoInhibitor, Escape::TextConsoles, Escape::PowerButton},
       false},
      {"GNOME, allowed", Gnome(ShortcutsAnswer::Allowed), {Escape::TextConsoles, Escape::PowerButton}, true},
      {"GNOME, denied",
       Gnome(ShortcutsAnswer::Denied),
       {Escape::GnomeDenied, Escape::TextConsoles, Escape::PowerButton},
       false},
      {"GNOME, not asked yet",
       Gnome(ShortcutsAnswer::NotAsked),
       {Escape::GnomeNotAsked, Escape::TextConsoles, Escape::PowerButton},
       false},
      {"GNOME, store unread",
       Gnome(ShortcutsAnswer::Unknown),
       {Escape::GnomeAnswerUnknown, Escape::TextConsoles, Escape::PowerButton},
       false},
      {"GNOME, allowed once but no menu entry",
       Gnome(ShortcutsAnswer::Allowed, false),
       {Escape::GnomeAsksEveryStart, Escape::TextConsoles, Escape::PowerButton},
       false},
      {"GNOME without the inhibitor",
       With(Gnome(ShortcutsAnswer::Allowed), [](DesktopFacts& f) { f.inhibitorOffered = false; }),
       {Escape::NoInhibitor, Escape::TextConsoles, Escape::PowerButton},
       false},
      {"Windows, shortcuts the game switches off",
       Windows(kHotkeyActive, kHotkeyActive | kConfirmHotkey, 0),
       {Escape::CtrlAltDel, Escape::PowerButton},
       true},
      {"Windows, a feature on with its shortcut, one unreadable",
       Windows(kFeatureOn | kHotkeyActive, kFeatureOn, std::nullopt),
       {Escape::AccessFeatureOn, Escape::AccessUnreadable, Escape::CtrlAltDel, Escape::PowerButton},
       true},
  };
}

// Keeps only the kind of each open escape, in order, so a case can compare the whole sequence at
// once.
std::vector<Escape> Kinds(const startup::SafetyReport& r) {
  std::vector<Escape> kinds;
  for (const startup::OpenEscape& e : r.open) kinds.push_back(e.kind);
  return kinds;
}

TEST(SafetyReport, NamesEveryEscapeThatStaysOpenWithOneThingToDo) {
  for (const ReportCase& c : ReportCases()) {
    const startup::SafetyReport r = startup::JudgeDesktop(c.facts);
    EXPECT_EQ(Kinds(r), c.open) << c.name;
    // Beyond the order, every open escape must carry both a description and something to do.
    for (const startup::OpenEscape& e : r.open) {
      EXPECT_FALSE(e.what.empty()) << c.name;
      EXPECT_FALSE(e.todo.empty()) << c.name;
    }
  }
}

// Joins the held lines with a newline after each, so one find can search them all.
std::string HeldLines(const startup::SafetyReport& r) {
  std::string all;
  for (const std::string& h : r.held) all += h + "\n";
  return all;
}

TEST(SafetyReport, SaysWhatTheGameHoldsWhereItHoldsIt) {
  for (const ReportCase& c : ReportCases())
    EXPECT_EQ(HeldLines(startup::JudgeDesktop(c.facts)).find("F12") != std::string::npos, c.holdsKeys) << c.name;
  // Only the Sticky Keys hotkey is active here, so only its shortcut is listed as held; Filter
  // Keys, given 0, is not.
  const std::string windows = HeldLines(startup::JudgeDesktop(Windows(platform::kHotkeyActive, 0, 0)));
  EXPECT_NE(windows.find("the Sticky Keys shortcut"), std::string::npos) << windows;
  EXPECT_EQ(windows.find("the Filter Keys shortcut"), std::string::npos) << windows;
}

TEST(SafetyReport, NamesTheKeysAnotherProgramHoldsAndCountsTheScreens) {
  DesktopFacts f = Facts(Session::X11);
  f.keysHeldElsewhere = {"F12", "Super_L", "Menu"};
  // Three keys must read as 'F12, Super_L and Menu', and three displays as '3 screens'.
  f.displays = 3;
  const startup::SafetyReport r = startup::JudgeDesktop(f);
  // KeysHeldElsewhere must come first in the report.
  ASSERT_EQ(r.open.front().kind, Escape::KeysHeldElsewhere);
  EXPECT_NE(r.open.front().what.find("F12, Super_L and Menu"), std::string::npos) << r.open.front().what;
  EXPECT_NE(HeldLines(r).find("3 screens"), std::string::npos) << HeldLines(r);
}

TEST(SafetyReport, XWaylandAdviceDependsOnWhyTheGameIsThere) {
  DesktopFacts f = Facts(Session::XWayland);
  // With no video driver set, the advice points to an X11 session; once videoDriver is "x11", it
  // says to start without SDL_VIDEODRIVER=x11 instead.
  EXPECT_NE(startup::JudgeDesktop(f).open[0].todo.find("X11 session"), std::string::npos);
  f.videoDriver = "x11";
  EXPECT_NE(startup::JudgeDesktop(f).open[0].todo.find("without SDL_VIDEODRIVER=x11"), std::string::npos);
}

TEST(SafetyReport, TextNumbersEachEscapeWithWhatToDo) {
  DesktopFacts f = Facts(Session::X11);
  f.desktop = "openbox";
  const startup::SafetyReport r = startup::JudgeDesktop(f);
  const std::string text = startup::FormatReport(r);
  EXPECT_NE(text.find("Desktop: X11 (openbox)\n"), std::string::npos) << text;
  for (std::size_t i = 0; i < r.open.size(); ++i) {
    // Each escape is numbered from 1 after two spaces, and its action follows on the next line,
    // indented by five spaces.
    const std::string item =
        "  " + std::to_string(i + 1) + ". " + r.open[i].what + "\n     What to do: " + r.open[i].todo + "\n";
    EXPECT_NE(text.find(item), std::string::npos) << text;
  }
  // Each held line appears as a dash item after two spaces.
  for (const std::string& h : r.held) EXPECT_NE(text.find("  - " + h + "\n"), std::string::npos) << text;
}

}  // namespace
