/*
 * Lays rectangles out left to right in rows, tallest first, opening a new row when the next one
 * would cross the chosen width.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sheets {

namespace {

constexpr int kGap = 1;

}  // namespace

std::optional<PackedAtlas> AtlasPacker::pack(const std::vector<std::pair<int, int>>& sizes,
                                             std::string& error) {
  PackedAtlas atlas;
  atlas.places.resize(sizes.size());
  double area = 0;
  int widest = 1;
  // Two 10 x 10 pictures give an area of 242 and a width of 17, so the second wraps to y = 11 and
  // the atlas ends up 10 x 21.
  for (const auto& [w, h] : sizes) {
    area += double(w + kGap) * (h + kGap);
    widest = std::max(widest, w + kGap);
  }
  // Roughly square, never narrower than the widest picture.
  const int width = std::min(kMaxSide, std::max(widest, int(std::ceil(std::sqrt(area * 1.1)))));
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
  int x = 0, y = 0, shelf = 0;
  for (const size_t i : order) {
    const auto [w, h] = sizes[i];
    // Without x > 0, a picture wider than the capped width would leave an empty row behind it.
    if (x > 0 && x + w > width) {
      x = 0;
      y += shelf + kGap;
      shelf = 0;
    }
    // Stored by original index, so places[i] belongs to sizes[i] despite the sort.
    atlas.places[i] = {x, y};
    x += w + kGap;
    shelf = std::max(shelf, h);
    atlas.width = std::max(atlas.width, x - kGap);
  }
  atlas.height = y + shelf;
  if (atlas.width > kMaxSide || atlas.height > kMaxSide) {
    error = "the frames need an atlas of " + std::to_string(atlas.width) + " x " +
            std::to_string(atlas.height) + " pixels, more than " + std::to_string(kMaxSide);
    return std::nullopt;
  }
  // An empty list still gets a 1 x 1 atlas.
  atlas.width = std::max(atlas.width, 1);
  atlas.height = std::max(atlas.height, 1);
  return atlas;
}

}  // namespace sheets
