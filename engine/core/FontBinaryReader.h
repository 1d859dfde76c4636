#pragma once
// The BMFont binary encoding, version 3: "BMF", the version byte, then blocks of a type byte,
// a little-endian 32-bit size and that many bytes (1 info, 2 common, 3 page names, 4 chars,
// 5 kerning pairs).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/BitmapFont.h"

namespace engine {

struct FontBinaryReader {
  static std::optional<BitmapFontData> read(std::string_view bytes, std::string& error);
};

}  // namespace engine
