/*
 * Writes the answer to standard output, or to standard error for an error, flushing it at once.
 */
#include <cstdio>

#include "platform/option_answer.h"

namespace platform {

bool SlashOptions() { return false; }

void ShowOptionAnswer(const std::string& text, bool error) {
  std::FILE* out = error ? stderr : stdout;
  std::fputs(text.c_str(), out);
  std::fflush(out);
}

}  // namespace platform
