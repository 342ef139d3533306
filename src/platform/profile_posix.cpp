// The profile functions for systems without kernel32: the same contract, our own parser.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/profile_api.h"
#include "platform/profile_reader.h"
#include "platform/profile_text.h"

namespace platform {
namespace {

namespace reader = profile_reader;
namespace text = profile_text;

// The game spells its paths the Windows way ("\data\images.ini"). A path without a folder is
// taken relative to the current directory: there is no Windows folder to look in here.
std::string NativePath(const char* file) {
  std::string path(file);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The file as parsed; nullptr when there is none or it cannot be read (it reads as empty text).
std::shared_ptr<const reader::Parsed> Load(const char* file) {
  if (file == nullptr || *file == '\0') return nullptr;
  return reader::Load(NativePath(file));
}

bool WriteProfileFile(const std::string& path, const std::string& content) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                                      std::uint32_t size, const char* file) {
  if (buffer == nullptr || size == 0) return 0;
  return reader::GetString(Load(file).get(), section, key, defaultValue, buffer, size);
}

std::uint32_t GetPrivateProfileSection(const char* section, char* buffer, std::uint32_t size, const char* file) {
  if (buffer == nullptr || size == 0) return 0;
  return reader::GetSection(Load(file).get(), section, buffer, size);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  if (section == nullptr || file == nullptr || *file == '\0') return false;
  const std::string path = NativePath(file);
  // Written from the file as it is now, never from what an earlier read kept.
  const std::optional<std::string> before = reader::ReadBytes(path);
  // A file that is there but cannot be read must not be overwritten with our few lines.
  std::error_code error;
  if (!before && std::filesystem::exists(path, error)) return false;
  const text::DecodedText decoded = text::Decode(before.value_or(std::string()));
  const std::string& content = decoded.text;
  const std::string sectionName = reader::Inward(decoded.encoding, section);
  std::string after;
  if (key == nullptr) {
    after = text::WithoutSection(content, sectionName);
  } else if (value == nullptr) {
    after = text::WithoutKey(content, sectionName, reader::Inward(decoded.encoding, key));
  } else {
    after = text::WithValue(content, sectionName, reader::Inward(decoded.encoding, key),
                            reader::Inward(decoded.encoding, value));
  }
  // Deleting what is not there leaves the file alone, and creates none.
  if (after == content && (before || key == nullptr || value == nullptr)) return true;
  return WriteProfileFile(path, text::Encode(decoded.encoding, after));
}

}  // namespace platform
