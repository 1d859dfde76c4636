#pragma once
// The BMFont text encoding: one record per line, a tag and key=value pairs, values quoted or
// not, LF or CRLF line ends.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/BitmapFont.h"

namespace engine {

struct FontTextReader {
  static std::optional<BitmapFontData> read(std::string_view text, std::string& error);
};

}  // namespace engine
