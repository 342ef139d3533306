// The profile functions on Windows: kernel32's own, in their ANSI versions, except for reading
// a file that starts with the UTF-8 byte-order mark: kernel32 takes the mark for text and loses
// the first section, so such a file is read by our own parser, as on Linux.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h maps these names to its A/W variants; ours must keep their own names.
#undef GetPrivateProfileString
#undef GetPrivateProfileSection
#undef WritePrivateProfileString

#include <cstdio>
#include <string>

#include "platform/profile_api.h"
#include "platform/profile_reader.h"

namespace platform {
namespace {

bool StartsWithUtf8Mark(const char* file) {
  if (file == nullptr || *file == '\0') return false;
  std::FILE* in = std::fopen(file, "rb");
  if (in == nullptr) return false;
  unsigned char start[3] = {0, 0, 0};
  const bool marked = std::fread(start, 1, 3, in) == 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF;
  std::fclose(in);
  return marked;
}

}  // namespace

std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                      std::uint32_t size, const char* file) {
  if (StartsWithUtf8Mark(file)) {
    return profile_reader::GetString(profile_reader::Load(file).get(), section, key, defaultValue, buffer, size);
  }
  return ::GetPrivateProfileStringA(section, key, defaultValue, buffer, size, file);
}

std::uint32_t GetPrivateProfileSection(const char* section, char* buffer, std::uint32_t size, const char* file) {
  if (StartsWithUtf8Mark(file))
    return profile_reader::GetSection(profile_reader::Load(file).get(), section, buffer, size);
  return ::GetPrivateProfileSectionA(section, buffer, size, file);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  return ::WritePrivateProfileStringA(section, key, value, file) != FALSE;
}

}  // namespace platform
