#pragma once
// An AngelCode BMFont text (.fnt) font: glyph rectangles on PNG pages. parse() is pure (no
// engine needed) so it can be fuzzed; it rejects absurd values with a reason.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;  // on the page, origin top-left
  int xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
};

struct BitmapFontData {
  int lineHeight = 0;
  int base = 0;
  int scaleW = 0, scaleH = 0;
  std::vector<std::string> pages;  // file names relative to the .fnt's folder
  std::map<int, Glyph> glyphs;     // by code point
  std::map<std::pair<int, int>, int> kerning;
};

struct BitmapFont {
  // Parses the text of a .fnt file; on failure returns nothing and sets `error`.
  static std::optional<BitmapFontData> parse(std::string_view text, std::string& error);
};

}  // namespace engine
