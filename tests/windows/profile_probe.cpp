// Reads every section, key and value of the profile files given on the command line through
// platform::, with large and small buffers, and prints each answer: the count returned and the
// buffer's bytes up to two past it. Built against our own profile functions and, for Windows,
// against kernel32's, so that tests/windows/profile_differential.py can compare the two.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/profile_api.h"

namespace {

// Items of a zero-separated list.
std::vector<std::string> Items(const std::string& buffer, std::uint32_t count) {
  std::vector<std::string> items;
  for (std::size_t begin = 0; begin < count;) {
    const std::size_t end = buffer.find('\0', begin);
    items.push_back(buffer.substr(begin, end - begin));
    begin = end + 1;
  }
  return items;
}

void Print(const char* file, const std::string& query, std::uint32_t size, const std::string& buffer,
           std::uint32_t count) {
  const std::string path(file);
  const std::string name = path.substr(path.find_last_of("/\\") + 1);
  std::printf("%s|%s|%u|%u|", name.c_str(), query.c_str(), size, count);
  for (std::size_t i = 0; i < count + 2 && i < buffer.size(); ++i) {
    std::printf("%02x", static_cast<unsigned char>(buffer[i]));
  }
  std::printf("\n");
}

std::string Value(const char* file, const char* section, const char* key, const char* defaultValue, std::uint32_t size,
                  const std::string& query) {
  std::string buffer(size + 2, '\x7f');
  const auto count = platform::GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, file);
  Print(file, query, size, buffer, count);
  return buffer.substr(0, count);
}

void Probe(const char* file) {
  for (std::uint32_t size : {4096u, 12u}) Value(file, nullptr, nullptr, nullptr, size, "sections");
  std::string all(4098, '\x7f');
  const auto n = platform::GetPrivateProfileString(nullptr, nullptr, nullptr, all.data(), 4096, file);
  for (const std::string& section : Items(all, n)) {
    for (std::uint32_t size : {4096u, 8u}) {
      std::string lines(size + 2, '\x7f');
      Print(file, "lines [" + section + "]", size, lines,
            platform::GetPrivateProfileSection(section.c_str(), lines.data(), size, file));
    }
    Value(file, section.c_str(), nullptr, nullptr, 10, "keys [" + section + "]");
    const std::string keys = Value(file, section.c_str(), nullptr, nullptr, 4096, "keys [" + section + "]");
    for (const std::string& key : Items(keys + '\0', static_cast<std::uint32_t>(keys.size()))) {
      for (std::uint32_t size : {4096u, 4u}) {
        Value(file, section.c_str(), key.c_str(), "none", size, "value [" + section + "] " + key);
      }
    }
    Value(file, section.c_str(), "no such key", " default  ", 4096, "default [" + section + "]");
  }
  // The catalogue's own reads, whatever the file holds.
  Value(file, "Letters", "1", nullptr, 4096, "value [Letters] 1");
  Value(file, "letterstart", "1", nullptr, 4096, "value [letterstart] 1");
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) Probe(argv[i]);
  return 0;
}
