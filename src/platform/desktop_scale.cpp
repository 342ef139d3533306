#include "platform/desktop_scale.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace platform {
namespace {

constexpr double kDefaultDpi = 96.0;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A positive number and nothing else; from_chars ignores the locale.
template <typename T>
std::optional<T> Positive(std::string_view s) {
  s = Trim(s);
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !(v > 0)) return std::nullopt;
  return v;
}

// The resource database's text has one "name:\tvalue" a line, as xrdb
// leaves it; toolkits take the line naming Xft.dpi exactly.
std::optional<double> XftDpi(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi";
  std::optional<double> found;
  while (!resources.empty()) {
    auto eol = resources.find('\n');
    std::string_view line = resources.substr(0, eol);
    resources.remove_prefix(eol == std::string_view::npos ? resources.size() : eol + 1);
    auto colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != kName) continue;
    if (auto dpi = Positive<double>(line.substr(colon + 1))) found = dpi;
  }
  return found;
}

}  // namespace

double DesktopDpi(const char* gdkScale, const char* xResources) {
  if (gdkScale != nullptr)
    if (auto scale = Positive<int>(gdkScale)) return kDefaultDpi * *scale;
  if (xResources != nullptr)
    if (auto dpi = XftDpi(xResources)) return *dpi;
  return kDefaultDpi;
}

}  // namespace platform
