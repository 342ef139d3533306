#pragma once
// The profile-file format as pure functions over text, so that parsing and editing can be
// tested from strings; the portable profile functions are a thin file wrapper around these.
// Any bytes are accepted: binary garbage, NUL bytes and endless lines parse without harm.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::profile_text {

// How a file's bytes are text. A file that starts with a UTF-16 byte-order mark is UTF-16, as
// Windows reads it; one that starts with the UTF-8 mark is UTF-8; any other is ANSI.
enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

// A file's text: ANSI bytes as they stand, or UTF-8 (without the mark) for the Unicode files.
struct DecodedText {
  Encoding encoding = Encoding::Ansi;
  std::string text;
};

// The text of a file's bytes; broken UTF-8 or UTF-16 reads as U+FFFD, an odd last byte is dropped.
DecodedText Decode(std::string_view bytes);

// The bytes of a file with text in encoding, its byte-order mark first.
std::string Encode(Encoding encoding, std::string_view text);

// Text parsed once into its lines, answering any number of reads. Names compare without case.
class Document {
 public:
  explicit Document(std::string text);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The value of key in the first section named section (first matching key wins), blanks
  // and one pair of enclosing quotes removed; nullopt when the section or the key is missing.
  std::optional<std::string> FindValue(std::string_view section, std::string_view key) const;
  // The names of all non-empty sections, in file order.
  std::vector<std::string> SectionNames() const;
  // The non-empty key names of section's key=value lines, in file order.
  std::vector<std::string> KeyNames(std::string_view section) const;
  // The lines of section, comments and blank lines skipped: key=value with blanks around
  // both removed, lines without '=' as they stand.
  std::vector<std::string> SectionLines(std::string_view section) const;

  enum class LineKind { Blank, Comment, Section, Entry, Other };
  // One line of the text: where it lies and the parts the format gives meaning to.
  struct Line {
    LineKind kind = LineKind::Blank;
    std::string_view name;       // section or key name; the whole trimmed line for Other
    std::string_view value;      // Entry: the text after the first '=', trimmed
    std::size_t begin = 0;       // first byte of the line
    std::size_t end = 0;         // end of its content, before the line break
    std::size_t next = 0;        // first byte of the following line
    std::size_t valueBegin = 0;  // Entry: where the trimmed value starts
  };
  // Lines [header + 1, end) are the body of the section whose header is line `header`.
  struct SectionSpan {
    std::size_t header;
    std::size_t end;
  };

  const std::vector<Line>& Lines() const { return lines_; }
  std::optional<SectionSpan> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindEntry(SectionSpan span, std::string_view key) const;

 private:
  std::string text_;
  std::vector<Line> lines_;
  std::unordered_map<std::string, SectionSpan> sections_;  // by name in lower case; the first wins
  // Each section's keys, indexed at its first lookup: a huge section is scanned once, not per
  // read, and a section never read costs nothing. Guarded: a parse may be shared by threads.
  mutable std::mutex keysMutex_;
  mutable std::unordered_map<std::size_t, std::unordered_map<std::string, std::size_t>> keys_;
};

// The same reads on text parsed for the one call.
std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key);
std::vector<std::string> SectionNames(std::string_view text);
std::vector<std::string> KeyNames(std::string_view text, std::string_view section);
std::vector<std::string> SectionLines(std::string_view text, std::string_view section);

// text with key in section set to value: the value replaced in place, or a new line after the
// section's last entry, or a new section at the end. Everything else is kept byte for byte.
std::string WithValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// text without the first key line of section named key (unchanged when there is none).
std::string WithoutKey(std::string_view text, std::string_view section, std::string_view key);

// text without the first section named section, its header and all its lines.
std::string WithoutSection(std::string_view text, std::string_view section);

}  // namespace platform::profile_text
