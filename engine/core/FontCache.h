#pragma once
// Parsed bitmap fonts by file name (relative to the resources folder), read once. A missing or
// bad .fnt is logged once and stays unknown, so labels in it draw nothing.

#include <map>
#include <optional>
#include <string>

#include "engine/core/BitmapFont.h"

namespace engine {

class Log;

class FontCache {
 public:
  FontCache(Log& log, std::string resourceDir);
  // The font, or nullptr when the file is missing or bad.
  const BitmapFontData* font(const std::string& fntFile);

 private:
  Log& log_;
  std::string resourceDir_;
  std::map<std::string, std::optional<BitmapFontData>> fonts_;
};

}  // namespace engine
