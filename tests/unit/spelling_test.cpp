/*
 * Checks, through tables of inputs and expected results, the helpers from play/spelling.h. It
 * covers how a received key code is mapped and whether the mapped code is accepted, how a word is
 * padded and cut to ten places and where each letter of a row sits, which spoken entry a caption
 * character gets, and how catalogue text becomes a number, either loosely or as a whole number.
 */
#include <gtest/gtest.h>

#include "play/spelling.h"

namespace play {
namespace {

TEST(KeyMapping, CapitalsAndDigitsMoveAndOnlyTheGameRangeIsAccepted) {
  struct Case {
    std::int16_t received, mapped;
    bool accepted;
  };
  // Capitals become lower case and '0'..'9' move to 123..132. The accepted codes are 'a'..'z' and
  // 123..132, so '{' (123) and 127 pass while 133, punctuation, control keys and -1 do not.
  const Case cases[] = {
      {'A', 'a', true},  {'a', 'a', true},  {'Z', 'z', true},  {'z', 'z', true},  {'0', 123, true},
      {'9', 132, true},  {'{', 123, true},  {127, 127, true},  {132, 132, true},  {133, 133, false},
      {'@', '@', false}, {'[', '[', false}, {'`', '`', false}, {' ', ' ', false}, {13, 13, false},
      {8, 8, false},     {27, 27, false},   {'/', '/', false}, {':', ':', false}, {-1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.received);
    EXPECT_EQ(MapKeyCode(c.received), c.mapped);
    EXPECT_EQ(IsAcceptedCode(MapKeyCode(c.received)), c.accepted);
  }
}

TEST(SpellingRow, WordIsCentredWithLeadingBlanksForEveryLength) {
  // Word length -> leading blanks, and the word cut to ten places.
  const char* words[] = {"",       "a",       "ab",       "abc",       "abcd",      "abcde",
                         "abcdef", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghij"};
  // The blanks equal (10 − n) / 2 with the fraction dropped: 3 letters give 7 / 2 = 3 blanks.
  const int blanks[] = {5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0};
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE(n);
    std::string spelled = BuildSpelledWord(words[n]);
    EXPECT_EQ(spelled, std::string(static_cast<std::size_t>(blanks[n]), ' ') + words[n]);
  }
  EXPECT_EQ(BuildSpelledWord("watermelons!"), "watermelon") << "longer words show their first ten";
  EXPECT_EQ(RowWord("abcdefghijk").size(), 10u);
}

// Each row is 100 plus a fixed step times the place number. The even row steps 966, so place 10
// gives 100 + 9660 = 9760. The odd row steps 1064, so place 9 gives 9676.
TEST(SpellingRow, LayoutOffsetsFollowTheTwoDesignedRows) {
  const double even[] = {1066, 2032, 2998, 3964, 4930, 5896, 6862, 7828, 8794, 9760};
  const double odd[] = {1164, 2228, 3292, 4356, 5420, 6484, 7548, 8612, 9676};
  for (int i = 1; i <= 10; ++i) EXPECT_DOUBLE_EQ(LetterOffset(false, i), even[i - 1]) << i;
  for (int i = 1; i <= 9; ++i) EXPECT_DOUBLE_EQ(LetterOffset(true, i), odd[i - 1]) << i;
}

TEST(SpellingRow, CaptionCharactersSpeakTheirEntry) {
  struct Case {
    unsigned char c;
    std::optional<int> entry;
  };
  const Case cases[] = {{' ', std::nullopt},
                        {0, std::nullopt},
                        {'a', 1},
                        {'z', 26},
                        {'A', 1},
                        {'Z', 26},
                        {'0', 27},
                        {'7', 34},
                        {'9', 36},
                        {'-', std::nullopt},
                        {'\'', std::nullopt},
                        {'{', 27},
                        {200, std::nullopt}};
  // Letters of either case give 1..26 and digits give 27..36, so '7' gives 34. '{' gives 27, the
  // same as '0'.
  for (const Case& c : cases) EXPECT_EQ(CaptionEntryIndex(c.c), c.entry) << int(c.c);
}

TEST(Numbers, LeadingNumberReadsLikeTheCatalogueNeeds) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"1500", 1500}, {"1500ms", 1500}, {"  2500.5 ", 2500.5}, {"", 0},      {"abc", 0}, {"-12", -12},
                        {"1 5", 15},    {".5", 0.5},      {"1e3", 1000},         {"12,5", 12}, {"+7", 7},  {"1e", 1}};
  // Reading stops at the first character that cannot continue a number. Blanks inside are skipped
  // ("1 5" gives 15), a comma ends the number, an exponent with no digits is dropped, and text
  // with no number at all gives 0.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(Numbers, WholeNumbersRoundHalfToEvenAndRefuseWhatIsNoNumber) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {{"100", 100},
                        {" 2600 ", 2600},
                        {"2.5", 2},
                        {"3.5", 4},
                        {"-0.5", 0},
                        {"", std::nullopt},
                        {"12ab", std::nullopt},
                        {"abc", std::nullopt},
                        {"99999999999", std::nullopt},
                        {"nan", std::nullopt}};
  // Only blanks may surround the number. Halves round to even, and values outside 32-bit range or
  // not a number are refused.
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
  EXPECT_EQ(ToWholeNumber(2.5f), 2);
  EXPECT_EQ(ToWholeNumber(3.5f), 4);
  EXPECT_EQ(ToWholeNumber(1e20f), 2147483647) << "held at the end of the range";
}

}  // namespace
}  // namespace play
