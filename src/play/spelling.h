#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace play {

// The spelling row has ten places.
constexpr int kRowLength = 10;

// The code a key press is turned into: capitals to small letters, digits to
// 123..132 (so the characters that really have codes 123..132 show the digits
// too, as they always have).
std::int16_t MapKeyCode(std::int16_t code);

// A mapped code that selects a picture: 97..132.
constexpr bool IsAcceptedCode(std::int16_t mapped) { return mapped >= 97 && mapped <= 132; }

// Left of label i (1..10) relative to the letter box: the even layout for
// words of even length, the odd one (labels 1..9 only) for odd lengths.
double LetterOffset(bool oddLayout, int i);

// The word cut to the row: at most ten characters.
std::string_view RowWord(std::string_view word);

// The row's text: blanks that centre the word, then the word (cut to the row).
std::string BuildSpelledWord(std::string_view word);

// The catalogue entry whose letter sound a spelled character speaks: digits
// to 27..36, letters to 1..26 (capitals as small letters); none for blanks
// and characters that name no entry.
std::optional<int> CaptionEntryIndex(unsigned char c);

// A text read as a whole 32-bit number, rounded to the nearest, ties to
// even; none when it is empty, not a number or out of range.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// A single-precision position as a whole 32-bit number, rounded the same way
// and held at the ends of the range.
std::int32_t ToWholeNumber(float value);

// The number at the start of a text, the point as decimal separator whatever
// the locale, blanks skipped; 0 when there is none.
double LeadingNumber(std::string_view text);

}  // namespace play
