/*
 * Reduces a picture's alpha channel to a grid of flags, one per block, and answers from it how
 * much of a texel rectangle needs drawing. The constructor fills the grid and does not keep the
 * surface; later calls work from the flags and the picture's size. trim() turns a quad's texture
 * coordinates into a texel rectangle, gets its visible box from within() and moves the corners to
 * match. within() remembers what scan() found, so both it and trim() can grow the cache.
 */
#include "engine/backend/OpaqueBounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Block counts round up so that an odd last column or row gets a block too: 5 x 3 texels make (5 +
// 1) / 2 = 3 columns and (3 + 1) / 2 = 2 rows.
OpaqueBounds::OpaqueBounds(const SDL_Surface& surface)
    : width_(surface.w),
      height_(surface.h),
      columns_((surface.w + kBlock - 1) / kBlock),
      rows_((surface.h + kBlock - 1) / kBlock),
      visible_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 1) {
  const SDL_PixelFormat& format = *surface.format;
  // The flags start out as 1, so returning here leaves the whole picture visible and nothing is
  // ever cut from it.
  if (format.BytesPerPixel != 4 || format.Amask == 0) return;
  std::fill(visible_.begin(), visible_.end(), 0);
  for (int y = 0; y < height_; ++y) {
    // The pitch counts bytes and may include padding, so the row is found before the cast to
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                      y * surface.pitch);
    uint8_t* blocks = visible_.data() + static_cast<size_t>(y / kBlock) * columns_;
    for (int x = 0; x < width_; ++x)
      if (row[x] & format.Amask) blocks[x / kBlock] = 1;
  }
}

OpaqueBounds::Box OpaqueBounds::within(const Box& rect) {
  // Handing such a rectangle back unchanged keeps scan() from indexing outside the grid.
  if (rect.empty() || rect.x0 < 0 || rect.y0 < 0 || rect.x1 > width_ || rect.y1 > height_)
    return rect;
  // Origin and size take 16 bits each: x 2..10, y 0..4 packs as 2, 0, 8, 4. A larger value would
  // spill into its neighbour's bits, so those rectangles bypass the cache.
  const uint64_t key =
      (static_cast<uint64_t>(rect.x0) << 48) | (static_cast<uint64_t>(rect.y0) << 32) |
      (static_cast<uint64_t>(rect.x1 - rect.x0) << 16) | static_cast<uint64_t>(rect.y1 - rect.y0);
  const bool fits =
      rect.x0 < 65536 && rect.y0 < 65536 && rect.x1 - rect.x0 < 65536 && rect.y1 - rect.y0 < 65536;
  if (!fits) return scan(rect);
  if (const auto found = known_.find(key); found != known_.end()) return found->second;
  return known_[key] = scan(rect);
}

OpaqueBounds::Box OpaqueBounds::scan(const Box& rect) const {
  // The end is exclusive, hence the - 1: texels 1..5 touch blocks 0 to 2, while 1..4 stop at block
  // 1.
  const int c0 = rect.x0 / kBlock, c1 = (rect.x1 - 1) / kBlock;
  const int r0 = rect.y0 / kBlock, r1 = (rect.y1 - 1) / kBlock;
  // The bounds start inside out, so left > right still holds afterwards if no visible block was
  // met.
  int left = c1 + 1, right = c0 - 1, top = r1 + 1, bottom = r0 - 1;
  for (int r = r0; r <= r1; ++r) {
    const uint8_t* blocks = visible_.data() + static_cast<size_t>(r) * columns_;
    for (int c = c0; c <= c1; ++c) {
      if (!blocks[c]) continue;
      left = std::min(left, c);
      right = std::max(right, c);
      top = std::min(top, r);
      bottom = std::max(bottom, r);
    }
  }
  if (left > right) return {rect.x0, rect.y0, rect.x0, rect.y0};
  // Blocks can stick out of the rectangle, so the box is clamped to it: for texels 1..5 with just
  // block 0 visible, 0..2 becomes 1..2.
  return {std::max(rect.x0, left * kBlock), std::max(rect.y0, top * kBlock),
          std::min(rect.x1, (right + 1) * kBlock), std::min(rect.y1, (bottom + 1) * kBlock)};
}

bool OpaqueBounds::oneToOne(const std::array<SDL_Vertex, 4>& corners, Box& rect) const {
  // Screen corners: bottom-left, bottom-right, top-right, top-left.
  const SDL_Vertex& topLeft = corners[3];
  const SDL_Vertex& bottomRight = corners[1];
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float u0 = topLeft.tex_coord.x * w, u1 = bottomRight.tex_coord.x * w;
  const float v0 = topLeft.tex_coord.y * h, v1 = bottomRight.tex_coord.y * h;
  rect = {static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
          static_cast<int>(std::lround(u1)), static_cast<int>(std::lround(v1))};
  // Texture coordinates are fractions of the picture's size, so scaling them back may miss a whole
  // texel by a rounding error.
  constexpr float kOnTexelEdge = 1e-3f;
  // A mirrored quad has its ends swapped and fails as empty. The position checks demand one output
  // pixel per texel.
  return !rect.empty() && std::fabs(u0 - static_cast<float>(rect.x0)) <= kOnTexelEdge &&
         std::fabs(u1 - static_cast<float>(rect.x1)) <= kOnTexelEdge &&
         std::fabs(v0 - static_cast<float>(rect.y0)) <= kOnTexelEdge &&
         std::fabs(v1 - static_cast<float>(rect.y1)) <= kOnTexelEdge &&
         bottomRight.position.x - topLeft.position.x == static_cast<float>(rect.x1 - rect.x0) &&
         bottomRight.position.y - topLeft.position.y == static_cast<float>(rect.y1 - rect.y0);
}

bool OpaqueBounds::trim(std::array<SDL_Vertex, 4>& corners, int margin) {
  SDL_Vertex &bl = corners[0], &br = corners[1], &tr = corners[2], &tl = corners[3];
  // Here and below, true with untouched corners means the quad is to be drawn whole.
  if (tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
      br.tex_coord.y != bl.tex_coord.y || tr.tex_coord.y != tl.tex_coord.y)
    return true;
  // Texel coordinates along the quad's bottom (left to right) and its left side (up).
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float ua = bl.tex_coord.x * w, ub = br.tex_coord.x * w;
  const float va = bl.tex_coord.y * h, vb = tl.tex_coord.y * h;
  const float uMin = std::min(ua, ub), uMax = std::max(ua, ub);
  const float vMin = std::min(va, vb), vMax = std::max(va, vb);
  if (!(uMin < uMax && vMin < vMax)) return true;
  // Rounding outwards keeps texels that the quad shows only in part.
  const Box rect{std::max(0, static_cast<int>(std::floor(uMin))),
                 std::max(0, static_cast<int>(std::floor(vMin))),
                 std::min(width_, static_cast<int>(std::ceil(uMax))),
                 std::min(height_, static_cast<int>(std::ceil(vMax)))};
  const Box box = within(rect);
  if (box.empty()) return false;
  // The margin may not widen the quad beyond what it showed before, hence the clamp to its own
  // range.
  const float x0 = std::max(uMin, static_cast<float>(box.x0 - margin));
  const float x1 = std::min(uMax, static_cast<float>(box.x1 + margin));
  const float y0 = std::max(vMin, static_cast<float>(box.y0 - margin));
  const float y1 = std::min(vMax, static_cast<float>(box.y1 + margin));
  if (x0 == uMin && x1 == uMax && y0 == vMin && y1 == vMax) return true;
  // The cut box's edges as fractions along the quad's sides, and the quad's points there.
  const float uLeft = ua < ub ? x0 : x1, uRight = ua < ub ? x1 : x0;
  const float vBottom = va < vb ? y0 : y1, vTop = va < vb ? y1 : y0;
  // With ua = 0, ub = 100 and a cut to 19..61, s runs from 0.19 to 0.61. Mirrored, with ua = 100
  // and ub = 0, uLeft is 61 and s runs from 0.39 to 0.81, so the direction survives the cut.
  const float s0 = (uLeft - ua) / (ub - ua), s1 = (uRight - ua) / (ub - ua);
  const float t0 = (vBottom - va) / (vb - va), t1 = (vTop - va) / (vb - va);
  const SDL_FPoint o = bl.position;
  // Two side vectors from the bottom-left corner describe the quad at any turn or scale, provided
  // it is a parallelogram; the old top-right position is not consulted.
  const SDL_FPoint along{br.position.x - o.x, br.position.y - o.y};
  const SDL_FPoint up{tl.position.x - o.x, tl.position.y - o.y};
  auto at = [&](float s, float t) {
    return SDL_FPoint{o.x + along.x * s + up.x * t, o.y + along.y * s + up.y * t};
  };
  bl.position = at(s0, t0);
  br.position = at(s1, t0);
  tr.position = at(s1, t1);
  tl.position = at(s0, t1);
  bl.tex_coord = {uLeft / w, vBottom / h};
  br.tex_coord = {uRight / w, vBottom / h};
  tr.tex_coord = {uRight / w, vTop / h};
  tl.tex_coord = {uLeft / w, vTop / h};
  return true;
}

}  // namespace engine
