#pragma once
// Test files as editors save them: one text in each encoding and with each kind of line end.

#include <string>
#include <string_view>

namespace test_files {

// The encodings a parent's editor may save in.
inline constexpr const char* kEncodings[] = {"ANSI", "UTF-8", "UTF-16 LE", "UTF-16 BE"};
// CR LF (Windows), LF (Unix), a lone CR (old Mac).
inline constexpr const char* kLineEnds[] = {"\r\n", "\n", "\r"};

// text with each of its CR LF line ends replaced by lineEnd.
inline std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out.append(lineEnd);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The bytes of a Latin-1 text (one byte a character) saved in encoding, with its byte-order
// mark where the encoding has one.
inline std::string Saved(std::string_view encoding, std::string_view latin1) {
  if (encoding == "ANSI") return std::string(latin1);
  if (encoding == "UTF-8") {
    std::string out = "\xEF\xBB\xBF";
    for (const char c : latin1) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x80) {
        out += c;
      } else {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
      }
    }
    return out;
  }
  const bool bigEndian = encoding == "UTF-16 BE";
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : latin1) {
    out += bigEndian ? '\0' : c;
    out += bigEndian ? c : '\0';
  }
  return out;
}

}  // namespace test_files
