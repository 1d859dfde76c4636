#pragma once
// The BMFont XML encoding: a <font> element whose <common>, <page>, <char>, <kerning> (and
// other) elements carry the same fields as the text encoding's lines, as attributes.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/BitmapFont.h"

namespace engine {

struct FontXmlReader {
  static std::optional<BitmapFontData> read(std::string_view xml, std::string& error);
};

}  // namespace engine
