#pragma once
// What every accepted font must keep to, whichever encoding it came from: the label's layout
// indexes pages by glyph and maps rectangles onto them.
#include <cstdlib>

#include "engine/core/BitmapFont.h"

inline void checkFont(const engine::BitmapFontData& font) {
  if (font.pages.empty() || font.pages.size() > 16 || font.scaleW <= 0 || font.scaleH <= 0)
    std::abort();
  for (const auto& [id, g] : font.glyphs)
    if (g.page < 0 || g.page >= static_cast<int>(font.pages.size()) ||
        font.pages[static_cast<size_t>(g.page)].empty() || g.width < 0 || g.height < 0 ||
        g.width > 8192 || g.height > 8192)
      std::abort();
}
