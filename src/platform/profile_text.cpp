/*
 * Turns profile text into classified lines that carry byte offsets, indexes sections by
 * lower-cased name, and builds each section's key index only when it is first searched. Reads come
 * from a Document, and the free functions build one Document for each call. The editing functions
 * splice into a copy of the original text at offsets taken from a Document of the same bytes, so
 * bytes outside the edit stay as they were. Decode and Encode move between file bytes and the ANSI
 * or UTF-8 text the parser works on. A Line's views point into text_, so they live only as long as
 * their Document.
 */
#include "platform/profile_text.h"

#include <cstddef>

#include "platform/code_page.h"

namespace platform::profile_text {
namespace {

using Line = Document::Line;
using LineKind = Document::LineKind;
using SectionSpan = Document::SectionSpan;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Names compare without regard to case, ASCII only: the same answer whatever the user's locale.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

std::string_view Unquote(std::string_view v) {
  const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
  return quoted ? v.substr(1, v.size() - 2) : v;
}

// A header needs its closing bracket; "[abc" is an ordinary line of the current section.
Line ClassifyLine(std::string_view text, Line line) {
  // Trim removes spaces, tabs and CR, so a line holding only blanks stays Blank.
  const std::string_view content = Trim(text.substr(line.begin, line.end - line.begin));
  if (content.empty()) return line;
  if (content.front() == ';') {
    line.kind = LineKind::Comment;
    return line;
  }
  // The last ']' closes the header: "[a]b]" names "a]b", and "[a] ; note" names "a" and drops the
  // trailing text.
  if (const auto close = content.rfind(']'); content.front() == '[' && close != std::string_view::npos) {
    line.kind = LineKind::Section;
    line.name = Trim(content.substr(1, close - 1));
    return line;
  }
  // Only the first '=' splits the line, so "a=b=c" gives the key "a" and the value "b=c".
  const auto eq = content.find('=');
  if (eq == std::string_view::npos) {
    line.kind = LineKind::Other;
    line.name = content;
    return line;
  }
  const std::string_view after = content.substr(eq + 1);
  line.kind = LineKind::Entry;
  line.name = Trim(content.substr(0, eq));
  line.value = Trim(after);
  // This is an absolute offset into text, found by pointer difference. For "k = v  " it points at
  // 'v'. WithValue replaces from here to end, so trailing blanks go as well.
  line.valueBegin = static_cast<std::size_t>(TrimLeft(after).data() - text.data());
  return line;
}

// CR LF, LF and a lone CR (old Mac files) each end a line, as in Windows; the last line may
// have no break at all.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  // Empty text gives no lines, and a final line break does not add an empty line. For "a\r\nb" the
  // lines are {begin 0, end 1, next 3} and {begin 3, end 4, next 4}.
  while (begin < text.size()) {
    const auto brk = text.find_first_of("\r\n", begin);
    Line line;
    line.begin = begin;
    line.end = brk == std::string_view::npos ? text.size() : brk;
    line.next = line.end;
    if (line.next < text.size()) {
      const bool crlf = text[line.next] == '\r' && line.next + 1 < text.size() && text[line.next + 1] == '\n';
      line.next += crlf ? 2 : 1;
    }
    lines.push_back(ClassifyLine(text, line));
    begin = line.next;
  }
  return lines;
}

void AppendUtf16(std::string& out, char32_t cp, bool bigEndian) {
  auto unit = [&out, bigEndian](char32_t u) {
    const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>((u >> 8) & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  // Code points above U+FFFF become a surrogate pair. U+1F600 minus 0x10000 is 0xF600, which gives
  // the units 0xD83D and 0xDE00.
  if (cp < 0x10000) {
    unit(cp);
  } else {
    cp -= 0x10000;
    unit(0xD800 + (cp >> 10));
    unit(0xDC00 + (cp & 0x3FF));
  }
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unitAt = [&bytes, bigEndian](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
  };
  // The condition i + 1 < size drops an odd last byte.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char32_t unit = unitAt(i);
    // A high surrogate combines only with a low surrogate that follows it. A lone half of either
    // kind becomes U+FFFD further down.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        code_page::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    code_page::AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? char32_t{0xFFFD} : unit);
  }
  return out;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

}  // namespace

// An ANSI file's bytes pass through unchanged, and the marks are stripped from the text.
DecodedText Decode(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return {Encoding::Utf8, std::string(bytes.substr(kUtf8Mark.size()))};
  if (bytes.starts_with(kUtf16LeMark)) return {Encoding::Utf16Le, Utf16ToUtf8(bytes.substr(2), false)};
  if (bytes.starts_with(kUtf16BeMark)) return {Encoding::Utf16Be, Utf16ToUtf8(bytes.substr(2), true)};
  return {Encoding::Ansi, std::string(bytes)};
}

// ANSI gets no mark. The return after the switch covers values outside the enum.
std::string Encode(Encoding encoding, std::string_view text) {
  switch (encoding) {
    case Encoding::Ansi: return std::string(text);
    case Encoding::Utf8: return std::string(kUtf8Mark).append(text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      const bool bigEndian = encoding == Encoding::Utf16Be;
      std::string out(bigEndian ? kUtf16BeMark : kUtf16LeMark);
      code_page::ForEachUtf8(text, [&out, bigEndian](char32_t cp) { AppendUtf16(out, cp, bigEndian); });
      return out;
    }
  }
  return std::string(text);
}

// lines_ is built from text_ after the move, which depends on text_ being declared before lines_.
// Lines before the first header belong to no section.
Document::Document(std::string text) : text_(std::move(text)), lines_(SplitLines(text_)) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind != LineKind::Section) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != LineKind::Section) ++end;
    // Duplicate sections: the first one wins, as with the Windows functions.
    sections_.try_emplace(Lower(lines_[i].name), SectionSpan{i, end});
    // This jumps to the span's last line, so ++i lands on the next header.
    i = end - 1;
  }
}

std::optional<SectionSpan> Document::FindSection(std::string_view section) const {
  const auto found = sections_.find(Lower(section));
  if (found == sections_.end()) return std::nullopt;
  return found->second;
}

// The index is keyed by the header's line number. Under try_emplace the first of any duplicate
// keys wins. The lock is held through the lookup as well, because another thread's first build
// inserts into keys_.
std::optional<std::size_t> Document::FindEntry(SectionSpan span, std::string_view key) const {
  std::lock_guard lock(keysMutex_);
  auto [index, fresh] = keys_.try_emplace(span.header);
  if (fresh) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
      if (lines_[i].kind == LineKind::Entry) index->second.try_emplace(Lower(lines_[i].name), i);
    }
  }
  const auto found = index->second.find(Lower(key));
  if (found == index->second.end()) return std::nullopt;
  return found->second;
}

// Quotes are removed only here; SectionLines and the editing functions see the raw value.
std::optional<std::string> Document::FindValue(std::string_view section, std::string_view key) const {
  const auto span = FindSection(section);
  if (!span) return std::nullopt;
  const auto entry = FindEntry(*span, key);
  if (!entry) return std::nullopt;
  return std::string(Unquote(lines_[*entry].value));
}

// This walks every header, so a section name that repeats in the file appears each time, even
// though lookups see only the first.
std::vector<std::string> Document::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind == LineKind::Section && !line.name.empty()) names.emplace_back(line.name);
  }
  return names;
}

// Duplicate keys appear once for each line that holds them.
std::vector<std::string> Document::KeyNames(std::string_view section) const {
  const auto span = FindSection(section);
  std::vector<std::string> names;
  if (!span) return names;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    // An empty name would read as the end of the zero-separated list.
    if (lines_[i].kind == LineKind::Entry && !lines_[i].name.empty()) names.emplace_back(lines_[i].name);
  }
  return names;
}

// Entries are rebuilt from their trimmed parts, so "a = b" comes back as "a=b".
std::vector<std::string> Document::SectionLines(std::string_view section) const {
  const auto span = FindSection(section);
  std::vector<std::string> result;
  if (!span) return result;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    const Line& line = lines_[i];
    if (line.kind == LineKind::Entry) {
      result.push_back(std::string(line.name) + "=" + std::string(line.value));
    } else if (line.kind == LineKind::Other) {
      result.emplace_back(line.name);
    }
  }
  return result;
}

std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  return Document(std::string(text)).FindValue(section, key);
}

std::vector<std::string> SectionNames(std::string_view text) { return Document(std::string(text)).SectionNames(); }

std::vector<std::string> KeyNames(std::string_view text, std::string_view section) {
  return Document(std::string(text)).KeyNames(section);
}

std::vector<std::string> SectionLines(std::string_view text, std::string_view section) {
  return Document(std::string(text)).SectionLines(section);
}

namespace {

// New lines follow the file's own line breaks; a new file gets the Windows ones.
std::string_view LineBreakOf(std::string_view text) {
  // The first break in the text decides. For "x\ry" that break is "\r".
  const auto brk = text.find_first_of("\r\n");
  if (brk == std::string_view::npos) return "\r\n";
  if (text[brk] == '\n') return "\n";
  return brk + 1 < text.size() && text[brk + 1] == '\n' ? "\r\n" : "\r";
}

// Only a final line that has no break has next equal to end.
bool EndsWithBreak(const Line& line) { return line.next > line.end; }

}  // namespace

// The offsets of lines index into out as well, because out starts as the same bytes as doc.
std::string WithValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
  const Document doc{std::string(text)};
  const auto& lines = doc.Lines();
  const std::string_view lineBreak = LineBreakOf(text);
  std::string out(text);
  const auto span = doc.FindSection(section);
  if (!span) {
    // A break is added first so that the new header starts its own line. "a=1" with section s and
    // key k becomes "a=1\r\n[s]\r\nk=v\r\n".
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') out += lineBreak;
    out.append("[").append(section).append("]").append(lineBreak);
    out.append(key).append("=").append(value).append(lineBreak);
    return out;
  }
  // The key's spelling and the blanks before the value are kept. The value is written as given,
  // with no quoting.
  if (const auto entry = doc.FindEntry(*span, key)) {
    const Line& line = lines[*entry];
    out.replace(line.valueBegin, line.end - line.valueBegin, value);
    return out;
  }
  // The new key goes after the section's last line of content, before any blank lines and
  // comments that lead into the next section.
  std::size_t last = span->header;
  for (std::size_t i = span->header + 1; i < span->end; ++i) {
    if (lines[i].kind == LineKind::Entry || lines[i].kind == LineKind::Other) last = i;
  }
  const Line& after = lines[last];
  const std::string entry = std::string(key) + "=" + std::string(value);
  // When the anchor is a last line without a break, the break goes before the entry. "[s]\na=1"
  // becomes "[s]\na=1\nb=2", still with no final break.
  if (EndsWithBreak(after)) {
    out.insert(after.next, entry + std::string(lineBreak));
  } else {
    out.insert(after.next, std::string(lineBreak) + entry);
  }
  return out;
}

std::string WithoutKey(std::string_view text, std::string_view section, std::string_view key) {
  const Document doc{std::string(text)};
  const auto& lines = doc.Lines();
  std::string out(text);
  const auto span = doc.FindSection(section);
  if (!span) return out;
  if (const auto entry = doc.FindEntry(*span, key)) {
    // Erasing up to next removes the line break too, so no blank line is left behind.
    out.erase(lines[*entry].begin, lines[*entry].next - lines[*entry].begin);
  }
  return out;
}

std::string WithoutSection(std::string_view text, std::string_view section) {
  const Document doc{std::string(text)};
  const auto& lines = doc.Lines();
  std::string out(text);
  const auto span = doc.FindSection(section);
  if (!span) return out;
  const std::size_t begin = lines[span->header].begin;
  // This goes up to the next header's first byte, so comments and blank lines just above that
  // header are removed as well. For the last section, everything to the end of the text goes.
  const std::size_t end = span->end < lines.size() ? lines[span->end].begin : text.size();
  out.erase(begin, end - begin);
  return out;
}

}  // namespace platform::profile_text
