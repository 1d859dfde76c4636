#pragma once
// Places rectangles on one atlas in shelves (rows of the tallest first), a pixel of clear
// space around each so that filtered drawing never picks up a neighbour.

#include <optional>
#include <string>
#include <vector>

namespace sheets {

struct Placement {
  int x = 0, y = 0;
};

struct PackedAtlas {
  int width = 0, height = 0;
  std::vector<Placement> places;  // in the order of the sizes given
};

struct AtlasPacker {
  static constexpr int kMaxSide = 8192;
  // Sizes as (width, height); nothing, and `error`, when they do not fit an 8192 atlas.
  static std::optional<PackedAtlas> pack(const std::vector<std::pair<int, int>>& sizes,
                                         std::string& error);
};

}  // namespace sheets
