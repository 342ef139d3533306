#pragma once
#include <optional>
#include <string>
#include <vector>

namespace startup {

// What the program is asked to do. Without an option it plays.
enum class Request { Play, Help, Version, Check, MakeItYours, Unknown };

struct CommandLine {
  Request request = Request::Play;
  std::string error;  // for Unknown: one line saying what was not understood
};

// Reads the arguments after the program's name. `slashOptions`: options are
// written the Windows way (/?, /version, /check, any case) instead of --help,
// --version, --check. One option at a time.
CommandLine ParseCommandLine(const std::vector<std::string>& args, bool slashOptions);

// The usage text, with the options written the way this system writes them.
std::string Usage(bool slashOptions);

// "Bimbleboo <version>", one line.
std::string VersionText();

// Answers an option before the game starts anything: shows the help, the
// version, the safety report or the error with the usage, and returns the exit
// code (0, or 2 for an option not understood); for the grown-up's window runs
// `makeItYours` and returns its code. Nothing when the game should play.
std::optional<int> AnswerCommandLine(int argc, char** argv, int (*makeItYours)());

}  // namespace startup
