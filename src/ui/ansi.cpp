/*
 * Thin wrappers over platform::code_page: they turn single characters and whole UTF-8 texts into
 * Windows-1252 codes, and turn ANSI texts back into UTF-8.
 */
#include "ui/ansi.h"

#include "platform/code_page.h"

namespace ui {

std::int16_t AnsiCodeOf(char32_t cp) { return platform::code_page::AnsiOf(cp); }

std::vector<std::int16_t> Utf8ToAnsiCodes(std::string_view s) {
  std::vector<std::int16_t> out;
  platform::code_page::ForEachUtf8(s, [&out](char32_t cp) { out.push_back(AnsiCodeOf(cp)); });
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) { return platform::code_page::AnsiToUtf8(ansi); }

}  // namespace ui
