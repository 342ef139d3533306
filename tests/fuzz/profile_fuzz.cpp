// libFuzzer target over the profile functions and the catalogue reader: whatever the bytes of
// the file, nothing crashes, counts stay within the buffer, terminators are where they belong,
// a value written reads back, and every sound position lies inside its recording.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/segment_frames.h"
#include "platform/profile_api.h"
#include "play/picture_catalogue.h"
#include "play/spelling.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

const std::string& FilePath() {
  static const std::string path = "/tmp/bb-fuzz-" + std::to_string(::getpid()) + ".ini";
  return path;
}

// Each run's file gets a time of its own, long past: the profile functions then parse it once
// and answer the run's other reads from that parse, as they do for the game's catalogue.
void WriteFile(const std::uint8_t* data, std::size_t size) {
  static long run = 0;
  std::FILE* out = std::fopen(FilePath().c_str(), "wb");
  if (out == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, out);
  std::fclose(out);
  const timespec times[2] = {{1000000000L + ++run, 0}, {1000000000L + run, 0}};
  ::utimensat(AT_FDCWD, FilePath().c_str(), times, 0);
}

// A value: at most size-1 characters and their terminator. A list: items ended by '\0' and
// the whole by one more, at most size-2 characters counted.
void CheckValue(const char* buffer, std::uint32_t count, std::uint32_t size) {
  Check(count < size, "value count within the buffer");
  Check(buffer[count] == '\0', "value terminated");
}

void CheckList(const char* buffer, std::uint32_t count, std::uint32_t size) {
  if (count == 0) {
    Check(buffer[0] == '\0', "empty list terminated");
    return;
  }
  Check(count + 2 <= size, "list count within the buffer");
  // A whole list: its last item's '\0' and one more; a list cut short: "\0\0" after the cut.
  Check(buffer[count] == '\0' && (buffer[count - 1] == '\0' || buffer[count + 1] == '\0'),
        "list ends with two terminators");
}

void ReadEverything(std::uint32_t size) {
  const char* file = FilePath().c_str();
  std::string sections(size + 2, '\x7f');
  const auto n = platform::GetPrivateProfileString(nullptr, nullptr, nullptr, sections.data(), size, file);
  CheckList(sections.data(), n, size);
  // The first section named in the file, then the catalogue's own.
  for (const std::string& section : {std::string(sections.c_str()), std::string("Letters")}) {
    std::string keys(size + 2, '\x7f');
    CheckList(keys.data(),
              platform::GetPrivateProfileString(section.c_str(), nullptr, nullptr, keys.data(), size, file), size);
    std::string lines(size + 2, '\x7f');
    CheckList(lines.data(), platform::GetPrivateProfileSection(section.c_str(), lines.data(), size, file), size);
    std::string value(size + 2, '\x7f');
    const auto v = platform::GetPrivateProfileString(section.c_str(), keys.c_str(), "", value.data(), size, file);
    CheckValue(value.data(), v, size);
  }
}

// Every letter and word sound of the catalogue, as the players would cut it from a recording.
void CheckCatalogue() {
  play::PictureCatalogue catalogue;
  play::WordPositions start, stop;
  // A file without words is reported on standard error; here that would be every run.
  const int saved = ::dup(2);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 2);
  play::ReadCatalogueFile(FilePath(), catalogue, start, stop);
  play::ReadBritishVariant(FilePath(), catalogue, start, stop);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(null);
  constexpr std::int64_t kTotal = 44100 * 60;
  auto inside = [](const media::Segment& segment) {
    if (const auto range = media::SegmentFrames(segment, 0, kTotal, 44100)) {
      Check(0 <= range->first && range->first <= range->end && range->end <= kTotal, "segment inside");
    }
  };
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    inside({play::ToWholeNumber(catalogue[i].letterStart), play::ToWholeNumber(catalogue[i].letterStop)});
    const auto from = play::ParseWholeNumber(start[i]), to = play::ParseWholeNumber(stop[i]);
    if (from && to) inside({*from, *to});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFile(data, size);
  // Buffers from the smallest to the game's own, chosen by the input's first byte.
  const std::uint32_t buffer = size > 0 ? 1u + data[0] % 40u : 4096u;
  ReadEverything(buffer);
  ReadEverything(4096);
  CheckCatalogue();

  const char* file = FilePath().c_str();
  if (platform::WritePrivateProfileString("Letters", "7", "written", file)) {
    char value[16];
    Check(platform::GetPrivateProfileString("letters", "7", "", value, sizeof value, file) == 7 &&
              std::string(value) == "written",
          "a written value reads back");
  }
  // Deleting keys and sections, present or not, leaves a file the reads still take.
  platform::WritePrivateProfileString("Letters", "7", nullptr, file);
  platform::WritePrivateProfileString(size > 1 && data[1] % 2 ? "Letters" : "Credits", nullptr, nullptr, file);
  ReadEverything(4096);
  std::remove(file);
  return 0;
}
