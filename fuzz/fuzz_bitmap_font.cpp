// Any bytes given to the .fnt parser: no crash, and whatever it accepts stays within the limits
// the label's layout relies on.
#include <cstdlib>

#include "engine/core/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto font = engine::BitmapFont::parse({reinterpret_cast<const char*>(data), size}, error);
  if (!font) return 0;
  if (font->pages.empty() || font->pages.size() > 16 || font->scaleW <= 0 || font->scaleH <= 0)
    std::abort();
  for (const auto& [id, g] : font->glyphs)
    if (g.page < 0 || g.page >= static_cast<int>(font->pages.size()) || g.width < 0 ||
        g.height < 0 || g.width > 8192 || g.height > 8192)
      std::abort();
  return 0;
}
