#pragma once
// An AngelCode BMFont font: glyph rectangles on PNG pages. parse() reads any of the three
// encodings the font tools write (text, XML, binary version 3), chosen by the file's content.
// It is pure (no engine needed) so it can be fuzzed; it rejects absurd values with a reason
// given in the file's own terms.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PictureChannel.h"

namespace engine {

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;  // on the page, origin top-left
  int xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
  int channels = 15;  // which channels hold it, in a packed font: 1 blue, 2 green, 4 red, 8 alpha
};

// What a channel of the pages holds (the font's alphaChnl, redChnl, ... fields).
enum class ChannelContent { Glyph = 0, Outline = 1, GlyphAndOutline = 2, Zero = 3, One = 4 };

struct BitmapFontData {
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0, scaleH = 0;  // what the file says; the pictures' own sizes win
  bool packed = false;         // each glyph sits in its own channel
  ChannelContent alpha = ChannelContent::Glyph;
  ChannelContent red = ChannelContent::One, green = ChannelContent::One, blue = ChannelContent::One;
  // File names relative to the font's folder; empty for a page the file counts but does not
  // name (no glyph is on it).
  std::vector<std::string> pages;
  std::map<int, Glyph> glyphs;  // by code point
  std::map<std::pair<int, int>, int> kerning;

  // The channel that holds `glyph` on a page picture that has (or lacks) an alpha channel, to
  // be drawn as the alpha of white; nothing when the picture draws as it is.
  std::optional<PictureChannel> coverage(const Glyph& glyph, bool pageHasAlpha) const;
};

struct BitmapFont {
  // Parses a font file of any encoding; on failure returns nothing and sets `error`.
  static std::optional<BitmapFontData> parse(std::string_view bytes, std::string& error);
};

}  // namespace engine
