/*
 * Finds a picture's format and size from its header bytes alone. check() calls read(), which picks
 * png(), jpeg() or webp() by signature and returns their result; check() then applies the size
 * limits. The byte readers test no bounds, so the parsers compare the buffer's size with the
 * furthest offset they need before reading. A failure returns nothing and leaves the reason in
 * error.
 */
#include "engine/core/PictureHeader.h"

#include <cstdint>

namespace engine {

namespace {

using Format = PictureHeader::Format;

// Without the cast a byte such as 0xFF would sign-extend to 0xFFFFFFFF where char is signed, and
// spoil the shifts.
uint32_t byteAt(std::string_view b, size_t at) {
  return static_cast<unsigned char>(b[at]);
}

uint32_t bigEndian16(std::string_view b, size_t at) {
  return byteAt(b, at) << 8 | byteAt(b, at + 1);
}

uint32_t bigEndian32(std::string_view b, size_t at) {
  return bigEndian16(b, at) << 16 | bigEndian16(b, at + 2);
}

// Walks from the last byte down, so the bytes 2C 01 give 0x012C, that is 300.
uint32_t littleEndian(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | byteAt(b, at + static_cast<size_t>(i));
  return v;
}

// Where long has 32 bits, a PNG side above 0x7FFFFFFF turns negative here, which check() refuses.
std::optional<PictureHeader> sized(Format format, long width, long height) {
  return PictureHeader{format, width, height};
}

std::optional<PictureHeader> png(std::string_view b, std::string& error) {
  // Signature, then the first chunk, which must be IHDR: length, type, width, height.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") {
    error = "a PNG picture without its header";
    return std::nullopt;
  }
  return sized(Format::Png, bigEndian32(b, 16), bigEndian32(b, 20));
}

// A start-of-frame marker: C0 to CF but for C4 (Huffman tables), C8 (reserved), CC
// (arithmetic coding conditions).
bool startOfFrame(uint32_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureHeader> jpeg(std::string_view b, std::string& error) {
  size_t at = 2;  // past the start-of-image marker
  while (at + 4 <= b.size()) {
    if (byteAt(b, at) != 0xFF) break;
    const uint32_t marker = byteAt(b, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // Markers that stand alone carry no length.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) break;  // the end, or the image data, before a frame
    const size_t length = bigEndian16(b, at + 2);
    if (length < 2) break;
    if (startOfFrame(marker)) {
      // Length, precision, height, width.
      if (at + 9 > b.size() || length < 7) break;
      return sized(Format::Jpeg, bigEndian16(b, at + 7), bigEndian16(b, at + 5));
    }
    // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
    at += 2 + length;
  }
  error = "a JPEG picture without a frame header";
  return std::nullopt;
}

std::optional<PictureHeader> webp(std::string_view b, std::string& error) {
  const std::string_view chunk = b.size() >= 16 ? b.substr(12, 4) : std::string_view{};
  // The mask keeps the low 14 bits of each 16-bit field; the top two are not part of the size.
  if (chunk == "VP8 " && b.size() >= 30 && b.substr(23, 3) == "\x9D\x01\x2A")
    return sized(Format::Webp, littleEndian(b, 26, 2) & 0x3FFF, littleEndian(b, 28, 2) & 0x3FFF);
  if (chunk == "VP8L" && b.size() >= 25 && byteAt(b, 20) == 0x2F) {
    // Two 14-bit fields, each holding the side less one: a stored 99 means 100 pixels.
    const uint32_t bits = littleEndian(b, 21, 4);
    return sized(Format::Webp, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  if (chunk == "VP8X" && b.size() >= 30)
    return sized(Format::Webp, littleEndian(b, 24, 3) + 1L, littleEndian(b, 27, 3) + 1L);
  error = "a WebP picture without its header";
  return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::read(std::string_view bytes, std::string& error) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return png(bytes, error);
  if (bytes.starts_with("\xFF\xD8\xFF")) return jpeg(bytes, error);
  // The size test must come first, since substr(8, 4) throws on fewer than 8 bytes.
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP")
    return webp(bytes, error);
  error = "not a PNG, JPEG or WebP picture";
  return std::nullopt;
}

std::optional<PictureHeader> PictureHeader::check(std::string_view bytes, std::string& error) {
  auto header = read(bytes, error);
  if (!header) return std::nullopt;
  if (header->width <= 0 || header->height <= 0) {
    error = "a picture without pixels";
    return std::nullopt;
  }
  // A side of exactly 8192 passes; 8193 is refused.
  if (header->width > kMaxSide || header->height > kMaxSide) {
    error = std::to_string(header->width) + " x " + std::to_string(header->height) +
            " pixels, more than " + std::to_string(kMaxSide) + " a side";
    return std::nullopt;
  }
  return header;
}

}  // namespace engine
