/*
 * Reads and writes one INI file through the platform's profile functions. Each read builds a fresh
 * 4096-character buffer, lets the platform fill it from the file named by m_File, and keeps only
 * the count of characters returned. Whole sections and key lists come back as '\0'-separated
 * lists, which SplitAtZeros turns into strings.
 */
#include "profile/cls_ini_file.h"

#include <cstdint>
#include <string_view>

#include "platform/profile_api.h"

namespace {

// Every read goes through a buffer of this many characters, filled with blanks beforehand.
constexpr std::uint32_t kBufferSize = 4096;

// Splitting keeps the empty text after the list's last '\0'; nothing at all gives no elements.
std::vector<std::string> SplitAtZeros(std::string_view text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t zero = text.find('\0', begin);
    // For example, "a\0b\0" gives "a", "b" and a final "", which is the trailing empty element the
    // header describes.
    parts.emplace_back(text.substr(begin, zero == std::string_view::npos ? std::string_view::npos : zero - begin));
    if (zero == std::string_view::npos) return parts;
    begin = zero + 1;
  }
}

}  // namespace

std::string clsIniFile::GetValue(const std::string& strSection, const std::string& strKey) const {
  std::string buffer(kBufferSize, ' ');
  const std::uint32_t n = platform::GetPrivateProfileString(strSection.c_str(), strKey.c_str(), nullptr, buffer.data(),
                                                            kBufferSize, m_File.c_str());
  // Only the n characters the platform reported are kept, so the blanks of the fill never reach
  // the caller.
  return buffer.substr(0, n);
}

void clsIniFile::WriteValue(const std::string& strSection, const std::string& strKey,
                            const std::string& vntValue) const {
  platform::WritePrivateProfileString(strSection.c_str(), strKey.c_str(), vntValue.c_str(), m_File.c_str());
}

std::vector<std::string> clsIniFile::GetSection(const std::string& strSection) const {
  std::string buffer(kBufferSize, ' ');
  const std::uint32_t n =
      platform::GetPrivateProfileSection(strSection.c_str(), buffer.data(), kBufferSize, m_File.c_str());
  // The list is cut at the returned count before splitting, so the blank fill past it is never
  // split into elements.
  return SplitAtZeros(std::string_view(buffer).substr(0, n));
}

std::vector<std::string> clsIniFile::GetSectionKeys(const std::string& strSection) const {
  std::string buffer(kBufferSize, ' ');
  // With no key name the call returns the names of the section's keys as a '\0'-separated list.
  const std::uint32_t n = platform::GetPrivateProfileString(strSection.c_str(), nullptr, nullptr, buffer.data(),
                                                            kBufferSize, m_File.c_str());
  return SplitAtZeros(std::string_view(buffer).substr(0, n));
}
