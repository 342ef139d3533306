#pragma once
// Profile (INI) file access with the behaviour of the Windows profile functions:
// sections in square brackets, key=value lines, names matched without case.
// Windows forwards to kernel32; elsewhere our own implementation keeps the same contract.

#include <cstdint>

namespace platform {

// Copies the value of key in section into buffer (blanks and one pair of quotes removed) or,
// when it is missing, defaultValue (nullptr means "", trailing blanks dropped); returns the count
// copied without the terminator, size-1 when cut short. key == nullptr lists the section's key
// names and section == nullptr lists the section names: each name ends with '\0', the list with
// one more '\0'; a list cut short ends in "\0\0" and returns size-2.
std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                      std::uint32_t size, const char* file);

// Copies the lines of section as key=value, each ended by '\0', the whole ended by one more '\0';
// returns the count without the final '\0', size-2 when cut short, 0 for a missing section.
std::uint32_t GetPrivateProfileSection(const char* section, char* buffer, std::uint32_t size, const char* file);

// Sets key in section to value, creating the file, section or key as needed; key == nullptr
// deletes the section, value == nullptr deletes the key. The rest of the file is kept as it was.
// Returns false when the file cannot be written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

}  // namespace platform
