/*
 * Converts between Windows-1252 bytes and Unicode code points through a 32-entry table for codes
 * 128..159; every other code equals its code point. AnsiToUtf8 maps each byte and appends its
 * UTF-8 encoding, while Utf8ToAnsi decodes with ForEachUtf8 and maps each character back.
 */
#include "platform/code_page.h"

#include <array>

namespace platform::code_page {
namespace {

// Codes 128..159 of Windows-1252; 0 marks the five codes it leaves undefined,
// which map to the same-numbered control characters.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t CodepointOf(unsigned char c) {
  // Only 0x80..0x9F differ from Latin-1; for example, 0x80 gives U+20AC, while 0x81, whose entry
  // is 0, gives U+0081.
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80] ? kHigh[c - 0x80] : c;
  return c;
}

unsigned char AnsiOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  // A linear search of the 32 entries, treating a 0 entry as its own code, so U+0081 comes back as
  // 0x81; anything else outside the page becomes '?'.
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    const char32_t mapped = kHigh[i] ? kHigh[i] : static_cast<char32_t>(0x80 + i);
    if (mapped == cp) return static_cast<unsigned char>(0x80 + i);
  }
  return '?';
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two bytes carry up to 11 bits: U+00E9 gives 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  // Each input byte yields at least one output byte, so the input size is a lower bound for the
  // output.
  out.reserve(ansi.size());
  for (const char ch : ansi) AppendUtf8(out, CodepointOf(static_cast<unsigned char>(ch)));
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachUtf8(utf8, [&out](char32_t cp) { out += static_cast<char>(AnsiOf(cp)); });
  return out;
}

}  // namespace platform::code_page
