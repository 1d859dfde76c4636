#pragma once
// Our sprite-document format (.pshs, JSON):
//   { "version": 1,
//     "sheets": { "<sheet>": { "image": "atlas.png",
//                              "sprites": { "<sprite>": { "x":0, "y":0, "w":64, "h":64,
//                                                         "ax":0.5, "ay":0.5 } } } },
//     "animations": { "<name>": { "loop": true,
//                                 "frames": [ { "sheet":"<sheet>", "sprite":"<sprite>",
//                                               "time":0.1 } ] } } }
// Rectangles are atlas pixels from the picture's top-left; the anchor is optional (centre).
// parse() is pure so it can be fuzzed; it rejects wrong types and absurd values with a reason.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct DocumentSprite {
  Rect rect;  // origin top-left, pixels
  Vec2 anchor{0.5f, 0.5f};
};

struct DocumentSheet {
  std::string image;
  std::map<std::string, DocumentSprite> sprites;
};

struct DocumentFrame {
  std::string sheet;
  std::string sprite;
  float seconds = 0;
};

struct DocumentAnimation {
  bool loop = true;
  std::vector<DocumentFrame> frames;
};

struct SpriteDocument {
  std::map<std::string, DocumentSheet> sheets;
  std::map<std::string, DocumentAnimation> animations;

  static std::optional<SpriteDocument> parse(std::string_view json, std::string& error);
};

}  // namespace engine
