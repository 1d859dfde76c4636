/*
 * Chooses a font reader by the first bytes of the file, and later tells which channel of a page
 * carries a glyph's shape. The readers do the parsing; the channel fields of the font data then
 * drive coverage().
 */
#include "engine/core/BitmapFont.h"

#include "engine/core/FontBinaryReader.h"
#include "engine/core/FontTextReader.h"
#include "engine/core/FontXmlReader.h"

namespace engine {

namespace {

bool holdsGlyph(ChannelContent c) {
  return c == ChannelContent::Glyph || c == ChannelContent::Outline ||
         c == ChannelContent::GlyphAndOutline;
}

}  // namespace

std::optional<BitmapFontData> BitmapFont::parse(std::string_view bytes, std::string& error) {
  if (bytes.starts_with("BMF")) return FontBinaryReader::read(bytes, error);
  std::string_view start = bytes;
  // The byte order mark and leading blanks are skipped only for this test; the reader gets all the
  // bytes.
  if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
  const size_t first = start.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && start[first] == '<')
    return FontXmlReader::read(bytes, error);
  return FontTextReader::read(bytes, error);
}

std::optional<PictureChannel> BitmapFontData::coverage(const Glyph& glyph,
                                                       bool pageHasAlpha) const {
  if (packed) {
    switch (glyph.channels) {
      case 1:
        return PictureChannel::Blue;
      case 2:
        return PictureChannel::Green;
      case 4:
        return PictureChannel::Red;
      case 8:
        return PictureChannel::Alpha;
      // A mask of several channels, such as the default 15, names no single one, so the page's
      // channel fields decide.
      default:
        break;
    }
  }
  if (pageHasAlpha && holdsGlyph(alpha)) return std::nullopt;
  // The alpha is missing or constant: the glyph is in the colours (a grey page is all red).
  if (holdsGlyph(red)) return PictureChannel::Red;
  if (holdsGlyph(green)) return PictureChannel::Green;
  if (holdsGlyph(blue)) return PictureChannel::Blue;
  // No field claims the glyph: a page with alpha draws as it is, one without is read from red.
  if (pageHasAlpha) return std::nullopt;
  return PictureChannel::Red;
}

}  // namespace engine
