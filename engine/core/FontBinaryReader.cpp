/*
 * Turns the blocks of a binary font into tagged records of text fields and feeds them to a
 * FontBuilder, which checks the values and assembles the font. run() walks the blocks and compares
 * a claimed size with the bytes left before it slices the block out for readBlock(). The readers
 * below that check the block's own length before decoding fields at fixed offsets. The first
 * failure ends the reading, with its reason in the caller's error string.
 */
#include "engine/core/FontBinaryReader.h"

#include <cstdint>

#include "engine/core/FontBuilder.h"

namespace engine {

namespace {

constexpr int kVersion = 3;
constexpr size_t kHeaderBytes = 4;
constexpr size_t kBlockHeaderBytes = 5;
constexpr size_t kCommonBytes = 15;
constexpr size_t kCharBytes = 20;
constexpr size_t kKerningBytes = 10;

// Passed to the builder to word its messages: a font without common data is reported as "no common
// block".
std::string blockName(std::string_view tag) {
  return std::string(tag) + " block";
}

// Little-endian fields of one block.
class Bytes {
 public:
  // Nothing here checks bounds, so the caller must have made sure that the view covers the offsets
  // it asks for.
  explicit Bytes(std::string_view data) : data_(data) {}
  // Without the cast a byte above 127 would turn negative where char is signed, and spoil the
  // wider fields built from it.
  unsigned u8(size_t at) const { return static_cast<unsigned char>(data_[at]); }
  unsigned u16(size_t at) const { return u8(at) | u8(at + 1) << 8; }
  // The bytes FE FF read as 65534 and become -2, which offsets and kerning amounts need.
  int s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
  uint32_t u32(size_t at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }

 private:
  std::string_view data_;
};

class BinaryParser {
 public:
  // The builder is given the same error string, so when add() or finish() fails its message is
  // already where the caller looks.
  explicit BinaryParser(std::string& error) : error_(error), builder_(&blockName, error) {}

  std::optional<BitmapFontData> run(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes) return fail("the binary header is cut short");
    const int version = static_cast<unsigned char>(bytes[3]);
    if (version != kVersion)
      return fail("binary version " + std::to_string(version) + " (only version 3 is read)");
    size_t at = kHeaderBytes;
    while (at < bytes.size()) {
      if (bytes.size() - at < kBlockHeaderBytes)
        return fail("byte " + std::to_string(at) + ": a block header is cut short");
      const Bytes header(bytes.substr(at));
      const unsigned type = header.u8(0);
      const uint32_t size = header.u32(1);
      at += kBlockHeaderBytes;
      // Compared by subtraction because at + size could wrap where size_t has 32 bits; the check
      // above keeps `at` within the data, so the difference cannot go below zero.
      if (size > bytes.size() - at)
        return fail("byte " + std::to_string(at - kBlockHeaderBytes) + ": block " +
                    std::to_string(type) + " claims " + std::to_string(size) + " bytes, but " +
                    std::to_string(bytes.size() - at) + " remain");
      if (!readBlock(type, bytes.substr(at, size))) return std::nullopt;
      at += size;
    }
    return builder_.finish();
  }

 private:
  std::nullopt_t fail(const std::string& why) {
    error_ = why;
    return std::nullopt;
  }

  bool add(FontRecord& record) { return builder_.add(record); }

  bool readBlock(unsigned type, std::string_view block) {
    switch (type) {
      case 2:
        return readCommon(block);
      case 3:
        return readPages(block);
      case 4:
        return readEntries(block, "chars", kCharBytes, [](const Bytes& b, FontRecord& r) {
          r.tag = "char";
          // Written as unsigned, so an id such as 4294967295 is refused by the builder as out of
          // range instead of arriving as -1.
          r.add("id", std::to_string(b.u32(0)));
          r.add("x", std::to_string(b.u16(4)));
          r.add("y", std::to_string(b.u16(6)));
          r.add("width", std::to_string(b.u16(8)));
          r.add("height", std::to_string(b.u16(10)));
          r.add("xoffset", std::to_string(b.s16(12)));
          r.add("yoffset", std::to_string(b.s16(14)));
          r.add("xadvance", std::to_string(b.s16(16)));
          r.add("page", std::to_string(b.u8(18)));
          r.add("chnl", std::to_string(b.u8(19)));
        });
      case 5:
        return readEntries(block, "kerning pairs", kKerningBytes,
                           [](const Bytes& b, FontRecord& r) {
                             r.tag = "kerning";
                             r.add("first", std::to_string(b.u32(0)));
                             r.add("second", std::to_string(b.u32(4)));
                             r.add("amount", std::to_string(b.s16(8)));
                           });
      default:
        // Skipping works without knowing the layout, because run() steps over the block by its
        // size.
        return true;  // the info block (and any newer one) is not needed to draw
    }
  }

  bool readCommon(std::string_view block) {
    // A longer block is accepted and its extra bytes are ignored; a shorter one would be read past
    // its end.
    if (block.size() < kCommonBytes) {
      error_ = "the common block has " + std::to_string(block.size()) + " bytes, not 15";
      return false;
    }
    const Bytes b(block);
    FontRecord r;
    r.tag = "common";
    r.where = "common block";
    r.add("lineHeight", std::to_string(b.u16(0)));
    r.add("base", std::to_string(b.u16(2)));
    r.add("scaleW", std::to_string(b.u16(4)));
    r.add("scaleH", std::to_string(b.u16(6)));
    r.add("pages", std::to_string(b.u16(8)));
    r.add("packed", (b.u8(10) & 0x80) ? "1" : "0");
    r.add("alphaChnl", std::to_string(b.u8(11)));
    r.add("redChnl", std::to_string(b.u8(12)));
    r.add("greenChnl", std::to_string(b.u8(13)));
    r.add("blueChnl", std::to_string(b.u8(14)));
    return add(r);
  }

  // Page names: zero-terminated, one after the other.
  bool readPages(std::string_view block) {
    // Ids come from the order of the names: "a.png", zero, "b.png", zero gives pages 0 and 1. A
    // second page block starts at 0 again, which the builder refuses as a page that appears twice.
    int id = 0;
    while (!block.empty()) {
      const size_t end = block.find('\0');
      if (end == std::string_view::npos) {
        error_ = "page names block: page " + std::to_string(id) + "'s name is not terminated";
        return false;
      }
      FontRecord r;
      r.tag = "page";
      r.where = "page names block";
      r.add("id", std::to_string(id++));
      // An empty name, as left by a stray extra zero byte, is passed on and refused by the
      // builder.
      r.add("file", std::string(block.substr(0, end)));
      if (!add(r)) return false;
      block.remove_prefix(end + 1);
    }
    return true;
  }

  template <class Fill>
  bool readEntries(std::string_view block, const char* name, size_t entryBytes, Fill fill) {
    // For 20-byte characters, 40 bytes are two entries and 45 are refused. An empty block passes
    // and adds nothing.
    if (block.size() % entryBytes != 0) {
      error_ = std::string(name) + " block: " + std::to_string(block.size()) +
               " bytes is not a whole number of " + std::to_string(entryBytes) + "-byte entries";
      return false;
    }
    for (size_t i = 0; i < block.size() / entryBytes; ++i) {
      FontRecord r;
      // Set before the record is added, so a bad field is reported with its place, such as "chars
      // block entry 0".
      r.where = std::string(name) + " block entry " + std::to_string(i);
      fill(Bytes(block.substr(i * entryBytes, entryBytes)), r);
      if (!add(r)) return false;
    }
    return true;
  }

  std::string& error_;
  FontBuilder builder_;
};

}  // namespace

std::optional<BitmapFontData> FontBinaryReader::read(std::string_view bytes, std::string& error) {
  return BinaryParser(error).run(bytes);
}

}  // namespace engine
