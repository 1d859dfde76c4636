#include "engine/backend/OpaqueBounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

OpaqueBounds::OpaqueBounds(const SDL_Surface& surface)
    : width_(surface.w),
      height_(surface.h),
      columns_((surface.w + kBlock - 1) / kBlock),
      rows_((surface.h + kBlock - 1) / kBlock),
      visible_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 1) {
  const SDL_PixelFormat& format = *surface.format;
  if (format.BytesPerPixel != 4 || format.Amask == 0) return;
  std::fill(visible_.begin(), visible_.end(), 0);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                      y * surface.pitch);
    uint8_t* blocks = visible_.data() + static_cast<size_t>(y / kBlock) * columns_;
    for (int x = 0; x < width_; ++x)
      if (row[x] & format.Amask) blocks[x / kBlock] = 1;
  }
}

OpaqueBounds::Box OpaqueBounds::within(const Box& rect) {
  if (rect.empty() || rect.x0 < 0 || rect.y0 < 0 || rect.x1 > width_ || rect.y1 > height_)
    return rect;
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
  const int c0 = rect.x0 / kBlock, c1 = (rect.x1 - 1) / kBlock;
  const int r0 = rect.y0 / kBlock, r1 = (rect.y1 - 1) / kBlock;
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
  constexpr float kOnTexelEdge = 1e-3f;
  return !rect.empty() && std::fabs(u0 - static_cast<float>(rect.x0)) <= kOnTexelEdge &&
         std::fabs(u1 - static_cast<float>(rect.x1)) <= kOnTexelEdge &&
         std::fabs(v0 - static_cast<float>(rect.y0)) <= kOnTexelEdge &&
         std::fabs(v1 - static_cast<float>(rect.y1)) <= kOnTexelEdge &&
         bottomRight.position.x - topLeft.position.x == static_cast<float>(rect.x1 - rect.x0) &&
         bottomRight.position.y - topLeft.position.y == static_cast<float>(rect.y1 - rect.y0);
}

}  // namespace engine
