/*
 * Turns the program's arguments into one Request and answers it before any window opens. Each
 * option has a GNU spelling and a slash spelling, and platform::SlashOptions picks which set is
 * accepted and shown. AnswerCommandLine returns no value when the game should start. It returns 0
 * after help, version or the desktop check, makeItYours' own result for the grown-up's window, and
 * 2 with an error and the usage for anything else.
 */
#include "startup/command_line.h"

#include <algorithm>
#include <cctype>

#include "lockdown/keyboard_hook.h"
#include "platform/option_answer.h"
#include "platform/safety_report.h"
#include "startup/safety_report.h"
#include "version.h"

namespace startup {
namespace {

struct Option {
  const char* gnu;
  const char* slash;
  Request request;
  // The continuation indents match the usage layout: two blanks, a name column of at least 11,
  // then two more blanks for longer names. That gives 13 spaces for "--check" and 19 for the
  // 15-character "--make-it-yours".
  const char* says;  // in the usage; lines after the first are indented to match
};
constexpr Option kOptions[] = {{"--check", "/check", Request::Check,
                                "say what the game can keep from a child on this computer, and\n"
                                "             what you can do about each way out that stays open;\n"
                                "             changes nothing, shows no window"},
                               {"--help", "/?", Request::Help, "show this help"},
                               {"--make-it-yours", "/make-it-yours", Request::MakeItYours,
                                "open the grown-up's window: your own pictures, words\n"
                                "                   and voice for each key"},
                               {"--version", "/version", Request::Version, "show the version"}};

std::string Lower(std::string text) {
  // The cast to unsigned char keeps characters above 127 from reaching tolower as negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<Request> Known(const std::string& arg, bool slashOptions) {
  for (const Option& o : kOptions) {
    // Windows takes its options in any case, as its own programs do.
    if (slashOptions ? Lower(arg) == o.slash : arg == o.gnu) return o.request;
  }
  // "-h" is an extra GNU spelling for help that lives outside the table, so the usage never lists
  // it.
  if (!slashOptions && arg == "-h") return Request::Help;
  return std::nullopt;
}

std::string ProgramName(bool slashOptions) { return slashOptions ? "Bimbleboo.exe" : "bimbleboo"; }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, bool slashOptions) {
  const std::string name = ProgramName(slashOptions);
  // Every argument is checked before the count, so "--help --x" reports '--x' as unknown instead
  // of "one option at a time".
  for (const std::string& arg : args)
    if (!Known(arg, slashOptions)) return {Request::Unknown, name + ": unknown option '" + arg + "'"};
  // Two known options, such as "--help --version", are refused.
  if (args.size() > 1) return {Request::Unknown, name + ": one option at a time"};
  // Known cannot fail here, because the loop above has already accepted every argument.
  return {args.empty() ? Request::Play : *Known(args[0], slashOptions), {}};
}

std::string Usage(bool slashOptions) {
  std::string synopsis, lines;
  for (const Option& o : kOptions) {
    const std::string name = slashOptions ? o.slash : o.gnu;
    synopsis += (synopsis.empty() ? "" : " | ") + name;
    // "--help" (6 characters) gets 5 blanks, so each description starts in column 13. Names of 11
    // or more characters get two blanks.
    lines += "  " + name + std::string(name.size() < 11 ? 11 - name.size() : 2, ' ') + o.says + "\n";
  }
  return "Usage: " + ProgramName(slashOptions) + " [" + synopsis +
         "]\n"
         "A full-screen picture-and-sound keyboard game for babies and toddlers.\n"
         "Without an option the game starts.\n\n" +
         lines;
}

std::string VersionText() { return std::string("Bimbleboo ") + BB_VERSION_SHORT + "\n"; }

std::optional<int> AnswerCommandLine(int argc, char** argv, int (*makeItYours)()) {
  const bool slash = platform::SlashOptions();
  // The first element, the program's own name, is skipped; with argc 0 the list is empty and the
  // game plays.
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + (argc > 0), argv + argc), slash);
  switch (line.request) {
    case Request::Play: return std::nullopt;
    case Request::Help: platform::ShowOptionAnswer(Usage(slash), false); return 0;
    case Request::Version: platform::ShowOptionAnswer(VersionText(), false); return 0;
    case Request::Check: {
      const platform::DesktopFacts facts = platform::ObserveDesktop(&lockdown::KeyBoardHook::Swallows);
      platform::ShowOptionAnswer(FormatReport(JudgeDesktop(facts)), false);
      return 0;
    }
    case Request::MakeItYours: return makeItYours();
    case Request::Unknown: platform::ShowOptionAnswer(line.error + "\n" + Usage(slash), true); return 2;
  }
  // Reached only for a request value outside the cases listed above.
  return std::nullopt;
}

}  // namespace startup
