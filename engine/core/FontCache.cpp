#include "engine/core/FontCache.h"

namespace engine {

FontCache::FontCache(Log& log, std::string resourceDir)
    : fonts_(log, std::move(resourceDir), "font", &BitmapFont::parse) {}

}  // namespace engine
