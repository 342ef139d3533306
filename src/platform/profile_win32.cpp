// The profile functions on Windows: kernel32's own, in their ANSI versions.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h maps these names to its A/W variants; ours must keep their own names.
#undef GetPrivateProfileString
#undef GetPrivateProfileSection
#undef WritePrivateProfileString

#include "platform/profile_api.h"

namespace platform {

std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                      char* buffer, std::uint32_t size, const char* file) {
    return ::GetPrivateProfileStringA(section, key, defaultValue, buffer, size, file);
}

std::uint32_t GetPrivateProfileSection(const char* section, char* buffer, std::uint32_t size,
                                       const char* file) {
    return ::GetPrivateProfileSectionA(section, buffer, size, file);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    return ::WritePrivateProfileStringA(section, key, value, file) != FALSE;
}

}  // namespace platform
