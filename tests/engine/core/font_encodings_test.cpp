// The three BMFont encodings read to the same font, whatever the file is called, and each
// reports a bad file in its own terms.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "engine/core/BitmapFont.h"
#include "loaders_fixture.h"

using engine::BitmapFont;
using engine::BitmapFontData;
using engine::ChannelContent;

namespace {

TEST(FontEncodings, ToleratesWhatRealToolsWrite) {
  // tolerant.fnt: CRLF, an unquoted face with a space, unknown keys and lines, a chars count
  // that disagrees, kernings count=-1, and pages=2 with only page 0 written (no glyph on 1).
  std::string error;
  const auto font = BitmapFont::parse(loaders_fixture::text("fonts/tolerant.fnt"), error);
  ASSERT_TRUE(font) << error;
  // The two sizes must match before the pages are indexed, so this check ends the test on failure.
  ASSERT_EQ(font->pages.size(), 2u);
  EXPECT_EQ(font->pages[0], "tiny_0.png");
  // The page that was not written keeps its slot with an empty name, so that an index into pages
  // is still the page id.
  EXPECT_EQ(font->pages[1], "");
  EXPECT_EQ(font->glyphs.size(), 4u);
  EXPECT_EQ(font->glyphs.at('A').page, 0);  // page="0", quoted
  EXPECT_EQ(font->glyphs.at('B').xOffset, 1);
  // The kerning key is an ordered pair: the first character, then the one that follows it.
  EXPECT_EQ(font->kerning.at({'A', 'B'}), -1);
}

TEST(FontEncodings, ReadsTheChannelFields) {
  const struct {
    const char* file;
    bool packed;
    ChannelContent alpha, red;
    // A bit mask of the channels that hold the glyph: 1 is blue, 2 green, 4 red and 8 alpha, so 15
    // means all four.
    int channelsOfA;
  } cases[] = {
      {"fonts/grey.fnt", false, ChannelContent::Glyph, ChannelContent::Glyph, 15},
      {"fonts/packed.fnt", true, ChannelContent::Glyph, ChannelContent::Glyph, 4},
      {"fonts/red-glyph.fnt", false, ChannelContent::One, ChannelContent::Glyph, 15},
      {"fonts/tiny-xml.fnt", false, ChannelContent::Glyph, ChannelContent::One, 15},
      {"fonts/tiny-binary.fnt", false, ChannelContent::Glyph, ChannelContent::One, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    const auto font = BitmapFont::parse(loaders_fixture::text(c.file), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->packed, c.packed);
    EXPECT_EQ(font->alpha, c.alpha);
    EXPECT_EQ(font->red, c.red);
    EXPECT_EQ(font->glyphs.at('A').channels, c.channelsOfA);
  }
}

TEST(FontEncodings, ChoosesWhereEachGlyphsCoverageIs) {
  using engine::PictureChannel;
  // Builds the smallest text font that parses, so that the channel fields passed in are all that
  // differs between cases. If parsing fails, the empty font returned lets the remaining cases run.
  const auto font = [](const char* common) {
    std::string error;
    auto parsed = BitmapFont::parse(
        std::string("common lineHeight=1 scaleW=1 scaleH=1 ") + common + "\npage id=0 file=a.png\n",
        error);
    EXPECT_TRUE(parsed) << error;
    return parsed.value_or(BitmapFontData{});
  };
  const auto glyph = [](int channels) {
    engine::Glyph g;
    g.channels = channels;
    return g;
  };
  const struct {
    const char* common;
    int channels;
    bool pageHasAlpha;
    // An empty value means that no single channel is picked out to serve as the glyph's coverage.
    std::optional<PictureChannel> expected;
  } cases[] = {
      {"alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4", 15, true, std::nullopt},
      {"alphaChnl=1 redChnl=0 greenChnl=0 blueChnl=0", 15, true, std::nullopt},
      {"alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0", 15, false, PictureChannel::Red},
      {"alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4", 15, false, PictureChannel::Red},
      {"alphaChnl=4 redChnl=3 greenChnl=0 blueChnl=3", 15, true, PictureChannel::Green},
      {"alphaChnl=3 redChnl=3 greenChnl=3 blueChnl=2", 15, true, PictureChannel::Blue},
      {"packed=1", 1, true, PictureChannel::Blue},
      {"packed=1", 2, true, PictureChannel::Green},
      {"packed=1", 4, true, PictureChannel::Red},
      {"packed=1", 8, true, PictureChannel::Alpha},
      {"packed=1", 15, true, std::nullopt},
      {"packed=0", 4, true, std::nullopt},  // chnl means nothing in a font that is not packed
  };
  // In an unpacked font the glyph's own mask is ignored. If alpha cannot supply the shape, because
  // the page lacks it or the field gives it a constant, the first colour channel that holds the
  // glyph is used: with alphaChnl=4 redChnl=3 greenChnl=0, that is green. In a packed font a mask
  // with one bit names the channel, and 15 names none.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.common) + " chnl=" + std::to_string(c.channels));
    EXPECT_EQ(font(c.common).coverage(glyph(c.channels), c.pageHasAlpha), c.expected);
  }
}

struct BadFont {
  // A std::string, because binary fonts contain zero bytes, which would end a C string early.
  std::string bytes;
  const char* reason;  // a part of the error
};

// Looks for a part of the message, so byte positions and other details in it can vary without
// breaking the cases.
void expectRejected(const BadFont& c) {
  std::string error;
  EXPECT_FALSE(BitmapFont::parse(c.bytes, error));
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

TEST(FontEncodings, XmlFilesAreRejectedInXmlTerms) {
  // The font element is left open so that each case can add its own content and close it. A case
  // has one fault in an otherwise complete file, so the expected message can come only from that
  // fault.
  const std::string head = "<?xml version=\"1.0\"?>\n<font>";
  const std::string common = "<common lineHeight=\"10\" scaleW=\"8\" scaleH=\"8\" pages=\"1\"/>";
  const std::string page = "<pages><page id=\"0\" file=\"a.png\"/></pages>";
  const BadFont cases[] = {
      {loaders_fixture::text("fonts/broken-xml.fnt"), "the XML is malformed at byte"},
      {loaders_fixture::text("fonts/xml-no-common.fnt"), "no <common> element"},
      {"<?xml version=\"1.0\"?><fontx/>", "no <font> element"},
      {head + common + "</font>", "no <page> element"},
      {head + common + page + common + "</font>", "a second <common> element"},
      {head + common + page + "<chars><char id=\"65\" x=\"0\" y=\"0\" width=\"2\"/></chars></font>",
       "<char> element lacks \"height\""},
      {head + common + page + "<chars><char id=\"65\" x=\"0\" y=\"0\" width=\"9000\" " +
           "height=\"1\"/></chars></font>",
       "<char> element at byte"},
      {head + common + page + "<chars><char id=\"65\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" " +
           "page=\"2\"/></chars></font>",
       "character 65 is on page 2, which the font lacks"},
      {"\xEF\xBB\xBF \r\n<font>", "the XML is malformed"},  // a BOM and blanks before it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    expectRejected(c);
  }
}

// A binary font built from blocks: type, size, bytes.
std::string block(int type, const std::string& bytes) {
  // The size takes four bytes, lowest first, and counts the content without this five-byte header:
  // 15 bytes of content give 0F 00 00 00.
  std::string out(1, static_cast<char>(type));
  const auto size = static_cast<uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>((size >> (8 * i)) & 0xFF);
  return out + bytes;
}

// Writes each value in the given number of bytes, lowest first: {10, 2} becomes 0A 00. A negative
// value comes out in two's complement, so {-1, 2} becomes FF FF. Bits that do not fit in the width
// are dropped.
std::string le(std::initializer_list<std::pair<long, int>> fields) {
  std::string out;
  for (const auto& [value, bytes] : fields)
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// Five two-byte fields and five single bytes make the 15 bytes that the reader insists on. Of the
// flags in bits, 0x80 marks a packed font.
std::string commonBlock(int pages, int bits = 0) {
  return block(
      2,
      le({{10, 2}, {8, 2}, {8, 2}, {8, 2}, {pages, 2}, {bits, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}));
}

// One entry is 4 + 7 * 2 + 2 = 20 bytes. The order and widths of the fields are the file's layout,
// so changing either shifts all that follows.
std::string charEntry(long id, int width, int page) {
  return le(
      {{id, 4}, {0, 2}, {0, 2}, {width, 2}, {1, 2}, {-1, 2}, {0, 2}, {5, 2}, {page, 1}, {15, 1}});
}

TEST(FontEncodings, BinaryFilesAreReadAndRejectedInBinaryTerms) {
  // The length is given because a string made from the literal alone would stop at the zero byte,
  // and the page name needs that terminator. Six is the five characters plus the zero.
  const std::string page = block(3, std::string("a.png\0", 6));
  std::string error;
  // The id 0x1F600 does not fit in 16 bits, so the glyph is found only if all four bytes of the id
  // are read.
  const auto font = BitmapFont::parse(
      "BMF\x03" + commonBlock(1, 0x80) + page + block(4, charEntry(0x1F600, 3, 0)), error);
  ASSERT_TRUE(font) << error;
  EXPECT_TRUE(font->packed);
  EXPECT_EQ(font->glyphs.at(0x1F600).xOffset, -1);  // signed fields stay signed
  EXPECT_EQ(font->glyphs.at(0x1F600).xAdvance, 5);

  // Each row spoils one thing. The lone "\x04\x01" is two bytes of a five-byte block header, "xx"
  // makes the chars block 22 bytes long, and a page name without its zero byte has no end.
  const BadFont cases[] = {
      {"BMF", "the binary header is cut short"},
      {"BMF\x02" + commonBlock(1) + page, "binary version 2 (only version 3 is read)"},
      {loaders_fixture::text("fonts/truncated-binary.fnt"), "bytes, but"},
      {"BMF\x03" + commonBlock(1) + page + "\x04\x01", "a block header is cut short"},
      {"BMF\x03" + block(2, "short") + page, "the common block has 5 bytes, not 15"},
      {"BMF\x03" + commonBlock(1), "no page block"},
      {"BMF\x03" + page, "no common block"},
      {"BMF\x03" + commonBlock(1) + block(3, "a.png"), "is not terminated"},
      {"BMF\x03" + commonBlock(1) + page + block(4, charEntry(65, 1, 0) + "xx"),
       "not a whole number of 20-byte entries"},
      {"BMF\x03" + commonBlock(1) + page + block(4, charEntry(65, 9000, 0)),
       "chars block entry 0: \"width\" = 9000 is out of range"},
      {"BMF\x03" + commonBlock(1) + page + block(4, charEntry(0x7FFFFFFF, 1, 0)),
       "\"id\" = 2147483647 is out of range"},
      {"BMF\x03" + commonBlock(2) + page + block(4, charEntry(65, 1, 1)),
       "character 65 is on page 1, which the font lacks"},
      {"BMF\x03" + commonBlock(0) + page, "\"pages\" = 0 is out of range"},
  };
  for (const auto& c : cases) {
    // The trace shows the reason and not the bytes, which are binary here and would not be
    // readable.
    SCOPED_TRACE(c.reason);
    expectRejected(c);
  }
}

}  // namespace
