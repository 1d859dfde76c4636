#pragma once
// Parsed bitmap fonts by file name (relative to the resources folder), read once. A missing or
// bad .fnt is logged once and stays unknown, so labels in it draw nothing.

#include <string>

#include "engine/core/BitmapFont.h"
#include "engine/core/ParsedFileCache.h"

namespace engine {

class Log;

class FontCache {
 public:
  FontCache(Log& log, std::string resourceDir);
  // The font, or nullptr when the file is missing or bad.
  const BitmapFontData* font(const std::string& fntFile) { return fonts_.get(fntFile); }

 private:
  ParsedFileCache<BitmapFontData> fonts_;
};

}  // namespace engine
