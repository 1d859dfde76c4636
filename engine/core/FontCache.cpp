#include "engine/core/FontCache.h"

#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"

namespace engine {

FontCache::FontCache(Log& log, std::string resourceDir)
    : log_(log), resourceDir_(std::move(resourceDir)) {}

const BitmapFontData* FontCache::font(const std::string& fntFile) {
  auto it = fonts_.find(fntFile);
  if (it == fonts_.end()) {
    std::string error;
    std::optional<BitmapFontData> parsed;
    if (const auto text = ResourceFile::read(ResourceFile::join(resourceDir_, fntFile), error))
      parsed = BitmapFont::parse(*text, error);
    if (!parsed) log_.warn("font " + fntFile + ": " + error);
    it = fonts_.emplace(fntFile, std::move(parsed)).first;
  }
  return it->second ? &*it->second : nullptr;
}

}  // namespace engine
