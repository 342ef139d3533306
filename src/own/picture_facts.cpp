/*
 * Reads a picture's stored width, height and orientation tag from the file's leading bytes,
 * without decoding any pixels. ReadPictureFacts picks JPEG by its start-of-image bytes and
 * otherwise tries PNG. For a JPEG, JpegFacts walks the marker segments until the first frame
 * header and reads the size there. On the way, ExifOrientation reads the orientation tag from any
 * Exif segment, through Tiff, which reads numbers in the byte order that block names. For a PNG,
 * the size comes from the IHDR chunk and the orientation is always 1.
 */
#include "own/picture_facts.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace own {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The bytes are promoted to int before shifting, so b[at] << 8 keeps its high byte.
std::uint32_t Big16(Bytes b, std::size_t at) { return static_cast<std::uint32_t>(b[at] << 8 | b[at + 1]); }
std::uint32_t Big32(Bytes b, std::size_t at) { return Big16(b, at) << 16 | Big16(b, at + 2); }

// A TIFF header's numbers are in the byte order it names.
struct Tiff {
  Bytes bytes;
  bool little;
  std::uint32_t U16(std::size_t at) const {
    return little ? static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8) : Big16(bytes, at);
  }
  std::uint32_t U32(std::size_t at) const { return little ? U16(at) | U16(at + 2) << 16 : Big32(bytes, at); }
};

// The orientation tag (0x0112) of the first image directory of an Exif block; 1 when absent.
int ExifOrientation(Bytes exif) {
  constexpr std::string_view kHeader("Exif\0\0", 6);
  // Six header bytes plus the 8-byte TIFF header (byte order, magic, first directory offset) must
  // be present.
  if (exif.size() < kHeader.size() + 8 || !std::equal(kHeader.begin(), kHeader.end(), exif.begin())) return 1;
  Bytes tiffBytes = exif.subspan(kHeader.size());
  // "II" means little-endian and "MM" big-endian; anything else is not TIFF.
  if (tiffBytes[0] != tiffBytes[1] || (tiffBytes[0] != 'I' && tiffBytes[0] != 'M')) return 1;
  Tiff tiff{tiffBytes, tiffBytes[0] == 'I'};
  // The directory offset is counted from the TIFF header's start, not from the Exif header.
  const std::size_t directory = tiff.U32(4);
  if (directory + 2 > tiffBytes.size()) return 1;
  const std::size_t entries = tiff.U16(directory);
  for (std::size_t i = 0; i < entries; ++i) {
    // Each directory entry is 12 bytes: tag (2), type (2), count (4), then value or offset (4).
    const std::size_t entry = directory + 2 + 12 * i;
    // A count larger than the bytes present stops the search instead of reading past the end.
    if (entry + 12 > tiffBytes.size()) break;
    if (tiff.U16(entry) != 0x0112) continue;
    // A SHORT sits in the first two bytes of the value field, read in the block's byte order.
    const auto value = static_cast<int>(tiff.U16(entry + 8));  // a SHORT, kept in the entry itself
    // A value outside 1..8 is treated as upright.
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 1;
}

bool IsFrameStart(std::uint8_t marker) {
  // The frame-header markers, which are C0 to CF less the three codes in that range that mark
  // other segments.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureFacts> JpegFacts(Bytes b) {
  PictureFacts facts;
  // Starts after the two start-of-image bytes.
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the image data, and no frame header before it
    // The length counts its own two bytes but not the marker. A length of 17 gives a 15-byte
    // segment, and the next marker lies 19 bytes on.
    const std::size_t length = Big16(b, at + 2);
    if (length < 2 || at + 2 + length > b.size()) return std::nullopt;
    Bytes segment = b.subspan(at + 4, length - 2);
    if (marker == 0xE1) facts.orientation = ExifOrientation(segment);
    if (IsFrameStart(marker)) {
      if (segment.size() < 5) return std::nullopt;
      // A frame header holds one precision byte, then height, then width, all big-endian.
      facts.height = static_cast<int>(Big16(segment, 1));
      facts.width = static_cast<int>(Big16(segment, 3));
      // Orientation is known here only when an Exif segment came before the frame header.
      return facts;  // the Exif block comes first in every file that has one
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<PictureFacts> PngFacts(Bytes b) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin())) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(b.data() + 12), 4) != "IHDR") return std::nullopt;
  const std::uint32_t w = Big32(b, 16), h = Big32(b, 20);
  // Zero sizes, and sizes that would not fit in an int, are refused.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
  return PictureFacts{static_cast<int>(w), static_cast<int>(h), 1};
}

}  // namespace

std::optional<PictureFacts> ReadPictureFacts(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
    auto facts = JpegFacts(bytes);
    // A JPEG frame header with zero width or height counts as no facts.
    if (facts && (facts->width == 0 || facts->height == 0)) return std::nullopt;
    return facts;
  }
  return PngFacts(bytes);
}

}  // namespace own
