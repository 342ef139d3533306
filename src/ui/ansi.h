#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The game's texts are in the Windows-1252 ("ANSI") code page, as the
// keyboard delivers characters to it and as its catalogue file is written.

// The ANSI code of a Unicode character; '?' (63) where the page has none.
std::int16_t AnsiCodeOf(char32_t codepoint);

// Every character of a UTF-8 text as ANSI codes.
std::vector<std::int16_t> Utf8ToAnsiCodes(std::string_view utf8);

// An ANSI text as UTF-8, for drawing.
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace ui
