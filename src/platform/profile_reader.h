#pragma once
// Reads of profile files answered from one parse of each file: the part of the profile
// functions that is the same on every system (all reads on Linux, the UTF-8 files on Windows).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile_text.h"

namespace platform::profile_reader {

// A profile file as parsed, with what its texts are in.
struct Parsed {
  Parsed(profile_text::Encoding e, std::string text) : encoding(e), document(std::move(text)) {}
  profile_text::Encoding encoding;
  profile_text::Document document;
};

// The bytes of the file at path; nullopt when it is missing or cannot be read (a folder, say).
std::optional<std::string> ReadBytes(const std::string& path);

// The file at path, parsed. The following calls are answered from that parse while the file keeps
// its size and modification time, as the Windows functions do; nullptr when it cannot be read.
std::shared_ptr<const Parsed> Load(const std::string& path);

// A name or value given in ANSI, as the file's own text holds it.
std::string Inward(profile_text::Encoding encoding, std::string_view ansi);

// GetPrivateProfileString's answer from a parsed file (nullptr: an empty one).
std::uint32_t GetString(const Parsed* parsed, const char* section, const char* key, const char* defaultValue,
                        char* buffer, std::uint32_t size);

// GetPrivateProfileSection's answer from a parsed file (nullptr: an empty one).
std::uint32_t GetSection(const Parsed* parsed, const char* section, char* buffer, std::uint32_t size);

}  // namespace platform::profile_reader
