#include "platform/profile_reader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/code_page.h"

namespace platform::profile_reader {
namespace {

namespace fs = std::filesystem;
namespace text = profile_text;

std::string Outward(text::Encoding encoding, std::string_view native) {
  return encoding == text::Encoding::Ansi ? std::string(native) : code_page::Utf8ToAnsi(native);
}

std::vector<std::string> Outward(text::Encoding encoding, std::vector<std::string> items) {
  for (std::string& item : items) item = Outward(encoding, item);
  return items;
}

// What tells one version of a file from another without reading it: a rewrite changes its
// size or its modification time.
struct Stamp {
  std::uintmax_t size = 0;
  fs::file_time_type modified{};
  bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> StampOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  const fs::file_time_type modified = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return Stamp{size, modified};
}

// The last file read, parsed. A file changed within the second before it was read may be
// changed again within the clock's step without its time moving, so it is read anew until it
// settles.
class ParsedCache {
 public:
  std::shared_ptr<const Parsed> Get(const std::string& path) {
    const std::optional<Stamp> stamp = StampOf(path);
    if (!stamp) return nullptr;
    std::lock_guard lock(mutex_);
    if (parsed_ && path == path_ && *stamp == stamp_ && settled_) return parsed_;
    const std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) return nullptr;
    text::DecodedText decoded = text::Decode(*bytes);
    path_ = path;
    stamp_ = *stamp;
    settled_ = fs::file_time_type::clock::now() > stamp->modified + std::chrono::seconds(1);
    parsed_ = std::make_shared<const Parsed>(decoded.encoding, std::move(decoded.text));
    return parsed_;
  }

 private:
  std::mutex mutex_;
  std::string path_;
  Stamp stamp_;
  bool settled_ = false;
  std::shared_ptr<const Parsed> parsed_;
};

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

const Parsed& EmptyFile() {
  static const Parsed empty(text::Encoding::Ansi, std::string());
  return empty;
}

}  // namespace

std::optional<std::string> ReadBytes(const std::string& path) {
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

std::shared_ptr<const Parsed> Load(const std::string& path) {
  static ParsedCache cache;
  return cache.Get(path);
}

std::string Inward(text::Encoding encoding, std::string_view ansi) {
  return encoding == text::Encoding::Ansi ? std::string(ansi) : code_page::AnsiToUtf8(ansi);
}

std::uint32_t GetString(const Parsed* parsed, const char* section, const char* key, const char* defaultValue,
                        char* buffer, std::uint32_t size) {
  if (buffer == nullptr || size == 0) return 0;
  const Parsed& file = parsed != nullptr ? *parsed : EmptyFile();
  const text::Document& doc = file.document;
  const text::Encoding encoding = file.encoding;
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

std::uint32_t GetSection(const Parsed* parsed, const char* section, char* buffer, std::uint32_t size) {
  if (buffer == nullptr || size == 0) return 0;
  if (section == nullptr || parsed == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  const text::Encoding encoding = parsed->encoding;
  return CopyList(Outward(encoding, parsed->document.SectionLines(Inward(encoding, section))), buffer, size);
}

}  // namespace platform::profile_reader
