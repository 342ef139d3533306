#pragma once
// The profile-file format as pure functions over text, so that parsing and editing can be
// tested from strings; the portable profile functions are a thin file wrapper around these.
// Any bytes are accepted: binary garbage, NUL bytes and endless lines parse without harm.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile_text {

// The value of key in the first section named section (first matching key wins), blanks and
// one pair of enclosing quotes removed; nullopt when the section or the key is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// The names of all non-empty sections, in file order.
std::vector<std::string> SectionNames(std::string_view text);

// The non-empty key names of section's key=value lines, in file order.
std::vector<std::string> KeyNames(std::string_view text, std::string_view section);

// The lines of section, comments and blank lines skipped: key=value with blanks around both
// removed, lines without '=' as they stand.
std::vector<std::string> SectionLines(std::string_view text, std::string_view section);

// text with key in section set to value: the value replaced in place, or a new line after the
// section's last entry, or a new section at the end. Everything else is kept byte for byte.
std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

// text without the first key line of section named key (unchanged when there is none).
std::string WithoutKey(std::string_view text, std::string_view section, std::string_view key);

// text without the first section named section, its header and all its lines.
std::string WithoutSection(std::string_view text, std::string_view section);

}  // namespace platform::profile_text
