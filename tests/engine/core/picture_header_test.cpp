// The sizes pictures claim, read from their headers before anything is decoded: every format
// the game takes, headers cut short, and the limits.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/PictureHeader.h"
#include "loaders_fixture.h"

using engine::PictureHeader;
using Format = PictureHeader::Format;

namespace {

// Highest byte first, as PNG and JPEG store numbers: `bigEndian(13, 4)` gives 00 00 00 0D. `bytes`
// may be at most 4, since shifting a 32-bit value further is undefined.
std::string bigEndian(uint32_t v, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// Lowest byte first, as RIFF stores them: 300 in two bytes is 2C 01.
std::string littleEndian(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// The signature and the first chunk without checksum or pixels, as the size can be read from that
// alone. The 13 counts width, height and five more bytes. Literals holding zero bytes need an
// explicit length, or the string would end at the first zero.
std::string png(uint32_t w, uint32_t h) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(w, 4) +
         bigEndian(h, 4) + std::string("\x08\x06\0\0\0", 5);
}

// A JPEG with an application segment and a Huffman table before its frame header, as
// cameras write them.
std::string jpeg(uint32_t w, uint32_t h, char frame = '\xC2') {
  // Segment lengths count their own two bytes: 6 is 2 plus "JFIF", and 11 is 2 plus the nine bytes
  // that follow. Height comes before width. The table's marker C4 lies among the frame markers'
  // numbers, so a reader must not take it for a frame.
  return std::string("\xFF\xD8\xFF\xE0", 4) + bigEndian(6, 2) + "JFIF" + "\xFF\xC4" +
         bigEndian(3, 2) + "x" + "\xFF" + frame + bigEndian(11, 2) + "\x08" + bigEndian(h, 2) +
         bigEndian(w, 2) + std::string("\x01\x01\x11\0", 4);
}

std::string riff(const std::string& chunk, const std::string& body) {
  // The outer size counts what follows it: "WEBP", the chunk's name and its size make 12, plus the
  // body.
  return "RIFF" + littleEndian(static_cast<uint32_t>(body.size() + 12), 4) + "WEBP" + chunk +
         littleEndian(static_cast<uint32_t>(body.size()), 4) + body;
}

std::string vp8(uint32_t w, uint32_t h) {
  return riff("VP8 ",
              std::string("\0\0\0\x9D\x01\x2A", 6) + littleEndian(w, 2) + littleEndian(h, 2));
}

std::string vp8l(uint32_t w, uint32_t h) {
  // Both sides are stored less one in 14 bits each, width lowest. So 16384 is written as 16383,
  // the most that 14 bits hold.
  return riff("VP8L", "\x2F" + littleEndian((w - 1) | (h - 1) << 14, 4));
}

std::string vp8x(uint32_t w, uint32_t h) {
  // Here the sides less one take three bytes each, so `1 << 24` is the largest that fits.
  return riff("VP8X", std::string(4, '\0') + littleEndian(w - 1, 3) + littleEndian(h - 1, 3));
}

struct Claim {
  const char* name;
  std::string bytes;
  Format format;
  long width, height;
};

class PictureHeaders : public testing::TestWithParam<Claim> {};

TEST_P(PictureHeaders, SayTheFormatAndSizeTheFileClaims) {
  std::string error;
  // `read` only reports what the header claims; the side limit belongs to `check`. That is why
  // 30000 x 20000 passes here.
  const auto header = PictureHeader::read(GetParam().bytes, error);
  ASSERT_TRUE(header) << error;
  EXPECT_EQ(header->format, GetParam().format);
  EXPECT_EQ(header->width, GetParam().width);
  EXPECT_EQ(header->height, GetParam().height);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, PictureHeaders,
    testing::Values(Claim{"png", png(30000, 20000), Format::Png, 30000, 20000},
                    Claim{"png_largest", png(0x7FFFFFFF, 1), Format::Png, 0x7FFFFFFF, 1},
                    Claim{"jpeg_progressive", jpeg(640, 480), Format::Jpeg, 640, 480},
                    Claim{"jpeg_baseline", jpeg(65535, 2, '\xC0'), Format::Jpeg, 65535, 2},
                    Claim{"webp_lossy", vp8(16383, 7), Format::Webp, 16383, 7},
                    Claim{"webp_lossless", vp8l(16384, 300), Format::Webp, 16384, 300},
                    Claim{"webp_extended", vp8x(1 << 24, 5), Format::Webp, 1 << 24, 5}),
    [](const testing::TestParamInfo<Claim>& info) { return info.param.name; });

TEST(PictureHeader, TheGamesOwnPicturesReadAsTheyAre) {
  std::string error;
  const auto red = PictureHeader::check(loaders_fixture::text("pictures/red-2x2.png"), error);
  ASSERT_TRUE(red) << error;
  EXPECT_EQ(red->width, 2);
  EXPECT_EQ(red->height, 2);
}

// The cuts fall inside the size fields: 20 bytes of the PNG end after its width, 22 of the JPEG
// after its height, and 27 of the WebP halfway through its width. A zero segment length is
// impossible, since a length counts its own two bytes.
TEST(PictureHeader, RefusesWhatItCannotReadAndSizesBeyondTheLimit) {
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "not a PNG, JPEG or WebP picture"},
      {"gif", "GIF89a\x30\x75\x30\x75", "not a PNG, JPEG or WebP picture"},
      {"png cut in its header", png(9, 9).substr(0, 20), "a PNG picture without its header"},
      {"jpeg without a frame", std::string("\xFF\xD8\xFF\xD9", 4), "without a frame header"},
      {"jpeg cut in its frame", jpeg(9, 9).substr(0, 22), "without a frame header"},
      {"jpeg with a zero length", std::string("\xFF\xD8\xFF\xE0\0\0", 6), "without a frame"},
      {"webp cut short", vp8(9, 9).substr(0, 27), "a WebP picture without its header"},
      {"webp of no known kind", riff("ALPH", std::string(20, '\0')), "WebP picture without"},
      {"png too wide", png(8193, 1), "8193 x 1 pixels, more than 8192 a side"},
      {"jpeg too high", jpeg(1, 30000), "1 x 30000 pixels, more than 8192 a side"},
      {"webp too large", vp8x(1 << 24, 1 << 24), "16777216 x 16777216 pixels"},
      {"png without pixels", png(0, 5), "a picture without pixels"},
      {"jpeg whose height comes later", jpeg(5, 0), "a picture without pixels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(PictureHeader::check(c.bytes, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  // Exactly 8192 a side is still allowed; the table above refuses 8193.
  EXPECT_TRUE(PictureHeader::check(png(8192, 8192), error)) << error;
}

}  // namespace
