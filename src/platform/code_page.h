#pragma once
// Windows-1252, the "ANSI" code page the game's texts are in, and its way to and from Unicode.

#include <string>
#include <string_view>

namespace platform::code_page {

// The Unicode character of an ANSI code.
char32_t CodepointOf(unsigned char ansi);

// The ANSI code of a Unicode character; '?' where the page has none.
unsigned char AnsiOf(char32_t codepoint);

// The characters of a UTF-8 text one by one; a broken or cut-off sequence is U+FFFD.
template <typename Visit>
void ForEachUtf8(std::string_view utf8, Visit visit);

// An ANSI text as UTF-8.
std::string AnsiToUtf8(std::string_view ansi);

// A UTF-8 text as ANSI, '?' for every character the page lacks.
std::string Utf8ToAnsi(std::string_view utf8);

// Appends one character to a UTF-8 text.
void AppendUtf8(std::string& out, char32_t codepoint);

template <typename Visit>
void ForEachUtf8(std::string_view s, Visit visit) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
      visit(char32_t{0xFFFD});
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    visit(ok ? cp : char32_t{0xFFFD});
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
}

}  // namespace platform::code_page
