#pragma once
// Bitmap fonts by file name (relative to the resources folder), read once with their page
// pictures. A missing or bad .fnt is logged once and stays unknown, so labels in it draw
// nothing. Glyph rectangles are mapped onto the pictures' real sizes (a font whose scaleW and
// scaleH disagree is logged once), except that a named page smaller than the font says gives
// way to a "-hd" picture of the font's size beside it ("a.png", "a-hd.png"), as fonts made
// for dense screens are often laid out; glyphs kept in a colour channel draw from a mask of it.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/BitmapFont.h"
#include "engine/core/ParsedFileCache.h"
#include "engine/core/Texture.h"

namespace engine {

class Log;
class TextureCache;

class FontCache {
 public:
  // A font with its pages, as labels draw it.
  struct Face {
    const BitmapFontData* data = nullptr;
    struct Page {
      std::string file;  // relative to the resources folder; empty for a page no glyph is on
      bool hasAlpha = true;
      RefPtr<Texture> picture;
      std::array<RefPtr<Texture>, 4> masks;  // by PictureChannel, made when a glyph needs one
    };
    std::vector<Page> pages;
  };

  FontCache(TextureCache& textures, Log& log, std::string resourceDir);
  // The parsed font, or nullptr when the file is missing or bad.
  const BitmapFontData* font(const std::string& fntFile) { return fonts_.get(fntFile); }
  // The font with its pages, or nullptr when the file is missing or bad.
  Face* face(const std::string& fntFile);
  // The picture `glyph` of `face` is drawn from.
  RefPtr<Texture> texture(Face& face, const Glyph& glyph);

 private:
  // Page `id` of `data`, read from beside `fntFile`.
  Face::Page page(const std::string& fntFile, const BitmapFontData& data, size_t id);
  TextureCache& textures_;
  Log& log_;
  ParsedFileCache<BitmapFontData> fonts_;
  std::map<std::string, Face> faces_;
};

}  // namespace engine
