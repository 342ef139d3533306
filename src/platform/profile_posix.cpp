// The profile functions for systems without kernel32: the same contract, our own parser.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_api.h"
#include "platform/profile_text.h"

namespace platform {
namespace {

namespace text = profile_text;

// The game spells its paths the Windows way ("\data\images.ini"). A path without a folder is
// taken relative to the current directory: there is no Windows folder to look in here.
std::string NativePath(const char* file) {
    std::string path(file);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A missing or unreadable file (a folder, say) gives nullopt: it reads as empty text.
std::optional<std::string> ReadProfileFile(const char* file) {
    if (file == nullptr || *file == '\0') return std::nullopt;
    std::FILE* in = std::fopen(NativePath(file).c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::string content;
    char chunk[8192];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, in)) > 0) content.append(chunk, count);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return content;
}

bool WriteProfileFile(const char* file, const std::string& content) {
    std::FILE* out = std::fopen(NativePath(file).c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
    return std::fclose(out) == 0 && written;
}

// A value cut short keeps size-1 characters and its terminator.
std::uint32_t CopyValue(std::string_view value, char* buffer, std::uint32_t size) {
    const std::size_t count = std::min<std::size_t>(value.size(), size - 1);
    std::copy_n(value.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<std::uint32_t>(count);
}

// Each item ends with '\0' and the list with one more. kernel32 counts a list that would just
// fill the buffer as cut short too: it then keeps size-2 characters and ends them with "\0\0".
std::uint32_t CopyList(const std::vector<std::string>& items, char* buffer, std::uint32_t size) {
    std::string list;
    for (const std::string& item : items) list.append(item).push_back('\0');
    if (list.empty() || size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t count = std::min<std::size_t>(list.size(), size - 2);
    std::copy_n(list.data(), count, buffer);
    buffer[count] = '\0';
    buffer[count + 1] = '\0';
    return static_cast<std::uint32_t>(count);
}

// The default loses its trailing blanks but, unlike a value read from the file, keeps its quotes.
std::string_view DefaultText(const char* defaultValue) {
    std::string_view text = defaultValue == nullptr ? std::string_view() : std::string_view(defaultValue);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                      char* buffer, std::uint32_t size, const char* file) {
    if (buffer == nullptr || size == 0) return 0;
    const std::string content = ReadProfileFile(file).value_or(std::string());
    if (section == nullptr) return CopyList(text::SectionNames(content), buffer, size);
    if (key == nullptr) {
        const auto keys = text::KeyNames(content, section);
        if (!keys.empty()) return CopyList(keys, buffer, size);
    } else if (*key != '\0') {
        if (const auto value = text::FindValue(content, section, key)) return CopyValue(*value, buffer, size);
    }
    return CopyValue(DefaultText(defaultValue), buffer, size);
}

std::uint32_t GetPrivateProfileSection(const char* section, char* buffer, std::uint32_t size,
                                       const char* file) {
    if (buffer == nullptr || size == 0) return 0;
    if (section == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    const std::string content = ReadProfileFile(file).value_or(std::string());
    return CopyList(text::SectionLines(content, section), buffer, size);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (section == nullptr || file == nullptr || *file == '\0') return false;
    const std::optional<std::string> before = ReadProfileFile(file);
    // A file that is there but cannot be read must not be overwritten with our few lines.
    std::error_code error;
    if (!before && std::filesystem::exists(NativePath(file), error)) return false;
    const std::string content = before.value_or(std::string());
    std::string after;
    if (key == nullptr) {
        after = text::WithoutSection(content, section);
    } else if (value == nullptr) {
        after = text::WithoutKey(content, section, key);
    } else {
        after = text::WithValue(content, section, key, value);
    }
    // Deleting what is not there leaves the file alone, and creates none.
    if (after == content && (before || key == nullptr || value == nullptr)) return true;
    return WriteProfileFile(file, after);
}

}  // namespace platform
