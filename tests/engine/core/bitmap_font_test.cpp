/*
 * Parses bitmap font descriptions held in memory and checks either the resulting font or the error
 * text. Good fixtures share one helper, so plain text, CRLF, XML and binary files must all yield
 * the same values. Bad input comes from fixture files through a parameter table, or from inline
 * strings in a loop, and is paired with a fragment the error must contain. On failure `parse`
 * returns something that tests false and describes the problem in `error`.
 */
#include <gtest/gtest.h>

#include "engine/core/BitmapFont.h"
#include "loaders_fixture.h"

using engine::BitmapFont;

namespace {

void expectTinyFont(const std::string& file) {
  std::string error;
  const auto font = BitmapFont::parse(loaders_fixture::text(file), error);
  // A failed ASSERT leaves only this helper, not the test that called it, so a test checking two
  // files still goes on to the second.
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->lineHeight, 10);
  EXPECT_EQ(font->base, 8);
  EXPECT_EQ(font->scaleW, 32);
  EXPECT_EQ(font->scaleH, 16);
  ASSERT_EQ(font->pages.size(), 1u);
  EXPECT_EQ(font->pages[0], "tiny_0.png");
  ASSERT_EQ(font->glyphs.size(), 4u);
  const auto& b = font->glyphs.at('B');
  EXPECT_EQ(b.x, 8);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(b.width, 6);
  EXPECT_EQ(b.height, 8);
  EXPECT_EQ(b.xOffset, 1);
  EXPECT_EQ(b.yOffset, 2);
  EXPECT_EQ(b.xAdvance, 8);
  EXPECT_EQ(font->glyphs.at(' ').xAdvance, 4);
  EXPECT_TRUE(font->glyphs.count(233));
  // The key is an ordered pair, first character then second.
  EXPECT_EQ(font->kerning.at({'A', 'B'}), -1);
}

}  // namespace

TEST(BitmapFontParse, ReadsWhatFontToolsWrite) {
  expectTinyFont("fonts/tiny.fnt");
}

TEST(BitmapFontParse, ReadsWindowsLineEndings) {
  expectTinyFont("fonts/tiny-crlf.fnt");
}

TEST(BitmapFontParse, ReadsTheXmlAndBinaryEncodingsByContent) {
  expectTinyFont("fonts/tiny-xml.fnt");
  expectTinyFont("fonts/tiny-binary.fnt");
}

TEST(BitmapFontParse, QuotedValuesKeepTheirSpaces) {
  std::string error;
  // Splitting the line at every space would cut the file name to "my". The input has no characters
  // at all, which is still a valid font.
  const auto font = BitmapFont::parse(
      "info face=\"A Face\"\ncommon lineHeight=4 base=3 scaleW=8 scaleH=8 pages=1\n"
      "page id=0 file=\"my page.png\"\n",
      error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->pages.at(0), "my page.png");
}

struct BadFont {
  const char* file;
  const char* reason;  // a part of the error
};

class BitmapFontRejects : public testing::TestWithParam<BadFont> {};

TEST_P(BitmapFontRejects, WithAReason) {
  std::string error;
  EXPECT_FALSE(BitmapFont::parse(loaders_fixture::text(GetParam().file), error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, BitmapFontRejects,
    testing::Values(BadFont{"fonts/truncated.fnt", "line 3: unterminated"},
                    BadFont{"fonts/pages-billion.fnt", "\"pages\" = 1000000000 is out of range"},
                    BadFont{"fonts/chars-billion.fnt", "\"count\" = 1000000000 is out of range"},
                    BadFont{"fonts/no-common.fnt", "no \"common\" line"},
                    BadFont{"fonts/no-page.fnt", "no \"page\" line"},
                    BadFont{"fonts/page-out-of-range.fnt", "page id 5 is out of range"},
                    BadFont{"fonts/huge-glyph.fnt", "\"width\" = 9000 is out of range"},
                    BadFont{"fonts/negative-glyph.fnt", "\"x\" = -4 is out of range"},
                    BadFont{"fonts/not-a-number.fnt", "\"lineHeight\" is not a number (\"ten\")"},
                    BadFont{"fonts/glyph-on-missing-page.fnt", "on page 1, which the font lacks"}));

TEST(BitmapFontParse, RejectsInlineOddities) {
  // In the "BMF" case the space after the \x03 byte is read as a block type, and a space is 32,
  // hence "block 32". The value 99999999999 does not fit in 32 bits and must be reported rather
  // than wrapped, and 1.5 is refused because the parser must not stop quietly at the point and
  // take 1.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "no \"common\" line"},
      {"BMF\x03 binary", "block 32 claims"},
      {"common lineHeight=1 base=1 scaleW=1 scaleH=1 pages=1\npage id=0 file=a.png\n"
       "common lineHeight=1 base=1 scaleW=1 scaleH=1\n",
       "second \"common\""},
      {"common lineHeight=1 base=1 scaleW=1 scaleH=1 pages=1\npage id=0 file=\"\"\n", "no file"},
      {"common lineHeight=1 base=1 scaleW=1 scaleH=1 pages=2\npage id=0 file=a.png\n"
       "page id=0 file=b.png\n",
       "appears twice"},
      {"common lineHeight=1 base=1 scaleW=1 scaleH=1 pages=2\npage id=0 file=a.png\n"
       "char id=65 x=0 y=0 width=1 height=1 page=1\n",
       "character 65 is on page 1, which the font lacks"},
      {"common lineHeight=1 base=1 scaleW=1 scaleH=1 pages=1\npage id=0 file=a.png\n"
       "char id=65 x=0 y=0 width=1\n",
       "lacks \"height\""},
      {"common lineHeight=99999999999 base=1 scaleW=1 scaleH=1\n", "out of range"},
      {"common lineHeight=1 base=1 scaleW=1 scaleH=1 pages=1\npage id=0 file=a.png\n"
       "char id=65 x=1.5 y=0 width=1 height=1\n",
       "\"x\" is not a number"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(BitmapFont::parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}
