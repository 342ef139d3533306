/*
 * Holds the pure helpers behind the spelling row and the catalogue's numbers. They map key codes,
 * compute label offsets, and cut and centre a word in the ten places of the row. CaptionEntryIndex
 * maps a shown character back to its entry, using the same code layout as MapKeyCode. There are
 * three number readers with different strictness. ParseWholeNumber needs the whole text to be a
 * number, LeadingNumber takes whatever number begins the text, and ToWholeNumber clamps a float.
 */
#include "play/spelling.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <cctype>
#include <string>

namespace play {

std::int16_t MapKeyCode(std::int16_t code) {
  if (code >= 65 && code <= 90) return static_cast<std::int16_t>(code + 32);
  // '9' (57) becomes 132, the top of the accepted range 97..132.
  if (code >= 48 && code <= 57) return static_cast<std::int16_t>(code + 75);
  return code;
}

double LetterOffset(bool oddLayout, int i) {
  // In the odd layout label 1 sits at 1164 and each further label 1064 farther on (label 2 at
  // 2228). In the even layout label 1 sits at 1066 with a step of 966.
  return oddLayout ? 1164.0 + (i - 1) * 900.0 + (i - 1) * 164.0 : 1066.0 + (i - 1) * 900.0 + (i - 1) * 66.0;
}

std::string_view RowWord(std::string_view word) { return word.substr(0, kRowLength); }

std::string BuildSpelledWord(std::string_view word) {
  std::string_view shown = RowWord(word);
  int n = static_cast<int>(shown.size());
  // For example, "dog" (3) gets 3 blanks, a ten-letter word gets none, and an empty word gets 5
  // blanks.
  int blanks = (kRowLength - n) / 2;  // n <= 10, so this is the floor
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(shown);
}

std::optional<int> CaptionEntryIndex(unsigned char c) {
  if (c <= 32) return std::nullopt;
  // '0' (48) gives 27 and '9' (57) gives 36.
  if (c >= '0' && c <= '9') return c - 21;
  if (c >= 'A' && c <= 'Z') return c - 64;  // a capital speaks as its small letter
  // 'a' (97) gives 1, and the codes 123..132 give 27..36 like the digits. Characters from 33 to 96
  // that are not digits or capitals come out negative and name nothing.
  int index = c - 96;
  if (index >= 1 && index <= 36) return index;
  return std::nullopt;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blanks removed wherever they stand, as the old number reader did.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!IsBlank(c)) out += c;
  return out;
}

}  // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  std::string s = WithoutBlanks(text);
  if (s.empty()) return std::nullopt;
  // A leading '+' is stepped over because from_chars takes only '-'.
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  double value = 0;
  auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
  // The whole text must be used: "12x" gives none, while "1 2" reads as 12 because blanks are
  // removed first.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  // In the default rounding mode ties go to even: "2.5" gives 2 and "3.5" gives 4.
  double rounded = std::nearbyint(value);
  if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::int32_t ToWholeNumber(float value) {
  if (std::isnan(value)) return 0;
  double rounded = std::nearbyint(static_cast<double>(value));
  // Infinities and values beyond the range are held at the nearest end instead of overflowing the
  // cast.
  if (rounded <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

double LeadingNumber(std::string_view text) {
  std::string s = WithoutBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  // The sign is consumed here and applied at the end, so from_chars only ever sees digits.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // The longest prefix that reads as a decimal number.
  std::size_t start = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  }
  // No digits at all, or a lone point, reads as 0: "abc", "-" and "." all give 0, while ".5" gives
  // 0.5.
  if (i == start || (i == start + 1 && s[start] == '.')) return 0;
  // An exponent counts only when a digit follows it: "2e" reads 2 and "2e3x" reads 2000.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      i = j;
    }
  }
  double value = 0;
  std::from_chars(s.data() + start, s.data() + i, value);
  return negative ? -value : value;
}

}  // namespace play
