// The profile functions for systems without kernel32: the same contract, our own parser.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <memory>
#include <mutex>

#include <sys/stat.h>
#include <time.h>

#include "platform/code_page.h"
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
std::optional<std::string> ReadProfileFile(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    std::string content;
    char chunk[65536];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, in)) > 0) content.append(chunk, count);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return content;
}

// What tells one version of a file from another without reading it: a rewrite changes its
// size or its modification time.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Stamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::optional<Stamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// Names and values cross our interface in ANSI; a Unicode file holds them as UTF-8.
std::string Inward(text::Encoding encoding, std::string_view ansi) {
    return encoding == text::Encoding::Ansi ? std::string(ansi) : code_page::AnsiToUtf8(ansi);
}

std::string Outward(text::Encoding encoding, std::string_view native) {
    return encoding == text::Encoding::Ansi ? std::string(native) : code_page::Utf8ToAnsi(native);
}

std::vector<std::string> Outward(text::Encoding encoding, std::vector<std::string> items) {
    for (std::string& item : items) item = Outward(encoding, item);
    return items;
}

// A profile file as parsed, with what its texts are in.
struct Parsed {
    Parsed(text::Encoding e, std::string content) : encoding(e), document(std::move(content)) {}
    text::Encoding encoding;
    text::Document document;
};

std::shared_ptr<const Parsed> ParseBytes(const std::string& bytes) {
    text::DecodedText decoded = text::Decode(bytes);
    return std::make_shared<const Parsed>(decoded.encoding, std::move(decoded.text));
}

// The last file read, parsed: the following reads of an unchanged file are answered from it, as
// the Windows functions do. A file changed within the second before it was read may be changed
// again within the clock's step without its time moving, so it is read anew until it settles.
class ParsedCache {
public:
    std::shared_ptr<const Parsed> Get(const std::string& path) {
        const std::optional<Stamp> stamp = StampOf(path);
        if (!stamp) return nullptr;
        std::lock_guard lock(mutex_);
        if (parsed_ && path == path_ && *stamp == stamp_ && settled_) return parsed_;
        const std::optional<std::string> bytes = ReadProfileFile(path);
        if (!bytes) return nullptr;
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        path_ = path;
        stamp_ = *stamp;
        settled_ = now.tv_sec > stamp->modified.tv_sec + 1;
        parsed_ = ParseBytes(*bytes);
        return parsed_;
    }

private:
    std::mutex mutex_;
    std::string path_;
    Stamp stamp_;
    bool settled_ = false;
    std::shared_ptr<const Parsed> parsed_;
};

ParsedCache& Cache() {
    static ParsedCache cache;
    return cache;
}

// The file as parsed; nullptr when there is none or it cannot be read (it reads as empty text).
std::shared_ptr<const Parsed> Load(const char* file) {
    if (file == nullptr || *file == '\0') return nullptr;
    return Cache().Get(NativePath(file));
}

bool WriteProfileFile(const std::string& path, const std::string& content) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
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
    // A whole list already ends with its items' last '\0': one more byte ends it.
    if (count < list.size()) buffer[count + 1] = '\0';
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
    static const Parsed empty(text::Encoding::Ansi, std::string());
    const std::shared_ptr<const Parsed> loaded = Load(file);
    const Parsed& parsed = loaded ? *loaded : empty;
    const text::Document& doc = parsed.document;
    const text::Encoding encoding = parsed.encoding;
    if (section == nullptr) return CopyList(Outward(encoding, doc.SectionNames()), buffer, size);
    const std::string sectionName = Inward(encoding, section);
    if (key == nullptr) {
        const auto keys = doc.KeyNames(sectionName);
        if (!keys.empty()) return CopyList(Outward(encoding, keys), buffer, size);
    } else if (*key != '\0') {
        if (const auto value = doc.FindValue(sectionName, Inward(encoding, key))) {
            return CopyValue(Outward(encoding, *value), buffer, size);
        }
    }
    return CopyValue(DefaultText(defaultValue), buffer, size);
}

std::uint32_t GetPrivateProfileSection(const char* section, char* buffer, std::uint32_t size,
                                       const char* file) {
    if (buffer == nullptr || size == 0) return 0;
    const std::shared_ptr<const Parsed> parsed = Load(file);
    if (section == nullptr || !parsed) {
        buffer[0] = '\0';
        return 0;
    }
    const text::Encoding encoding = parsed->encoding;
    return CopyList(Outward(encoding, parsed->document.SectionLines(Inward(encoding, section))), buffer, size);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (section == nullptr || file == nullptr || *file == '\0') return false;
    const std::string path = NativePath(file);
    // Written from the file as it is now, never from what an earlier read kept.
    const std::optional<std::string> before = ReadProfileFile(path);
    // A file that is there but cannot be read must not be overwritten with our few lines.
    std::error_code error;
    if (!before && std::filesystem::exists(path, error)) return false;
    const text::DecodedText decoded = text::Decode(before.value_or(std::string()));
    const std::string& content = decoded.text;
    const std::string sectionName = Inward(decoded.encoding, section);
    std::string after;
    if (key == nullptr) {
        after = text::WithoutSection(content, sectionName);
    } else if (value == nullptr) {
        after = text::WithoutKey(content, sectionName, Inward(decoded.encoding, key));
    } else {
        after = text::WithValue(content, sectionName, Inward(decoded.encoding, key), Inward(decoded.encoding, value));
    }
    // Deleting what is not there leaves the file alone, and creates none.
    if (after == content && (before || key == nullptr || value == nullptr)) return true;
    return WriteProfileFile(path, text::Encode(decoded.encoding, after));
}

}  // namespace platform
