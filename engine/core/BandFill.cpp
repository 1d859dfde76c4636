#include "engine/core/BandFill.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// A picture whose edge lies this close to the design area's counts as reaching it.
constexpr float kReach = 0.5f;

struct Box {
  float x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box boxOf(Rect r) {
  return {r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height};
}

Box overlap(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Left and right bands over the window's whole height, bottom and top between them.
std::array<Box, 4> bandsOf(const Box& design, const Box& window) {
  return {{{window.x0, window.y0, design.x0, window.y1},
           {design.x1, window.y0, window.x1, window.y1},
           {design.x0, window.y0, design.x1, design.y0},
           {design.x0, design.y1, design.x1, window.y1}}};
}

// Where in the picture (0 .. extent) a point of the copy on `side` lies: -1 the copy before
// the picture, 0 the picture itself, 1 the copy after it; the copies are mirror images.
float inPicture(float at, int side, float extent) {
  return side == 0 ? at : side > 0 ? 2 * extent - at : -at;
}

int sign(float v) {
  return v < 0 ? -1 : 1;
}

}  // namespace

void BandFill::continuePicture(RenderQueue& queue, const Transform& world, Size size,
                               TextureId texture, const float uv[4], Color4B color, BlendMode blend,
                               bool across) {
  if (world.b != 0 || world.c != 0 || size.width <= 0 || size.height <= 0) return;
  const Box design = boxOf(queue.designArea());
  const Box window = boxOf(queue.visibleArea());
  if (window.x0 >= design.x0 && window.y0 >= design.y0 && window.x1 <= design.x1 &&
      window.y1 <= design.y1)
    return;  // no bands
  const Vec2 a = world.apply({0, 0});
  const Vec2 b = world.apply({size.width, size.height});
  const Box picture{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const float w = picture.x1 - picture.x0;
  const float h = picture.y1 - picture.y0;
  const bool reaches[2][2] = {{picture.x0 <= design.x0 + kReach, picture.x1 >= design.x1 - kReach},
                              {picture.y0 <= design.y0 + kReach, picture.y1 >= design.y1 - kReach}};
  const Transform toLocal = world.inverse();
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if ((dx == 0 && dy == 0) || (dx != 0 && (!across || !reaches[0][dx > 0])) ||
          (dy != 0 && !reaches[1][dy > 0]))
        continue;
      const Box copy{picture.x0 + dx * w, picture.y0 + dy * h, picture.x1 + dx * w,
                     picture.y1 + dy * h};
      // The copy's side in the node's own space, where a mirrored node runs the other way.
      const int sideX = dx * sign(world.a);
      const int sideY = dy * sign(world.d);
      for (const Box& band : bandsOf(design, window)) {
        const Box piece = overlap(copy, band);
        if (piece.empty()) continue;
        const Vec2 p = toLocal.apply({piece.x0, piece.y0});
        const Vec2 q = toLocal.apply({piece.x1, piece.y1});
        const float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
        const float y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
        const auto u = [&](float x) {
          return uv[0] + (uv[2] - uv[0]) * inPicture(x, sideX, size.width) / size.width;
        };
        const auto v = [&](float y) {
          return uv[3] + (uv[1] - uv[3]) * inPicture(y, sideY, size.height) / size.height;
        };
        const float pieceUv[4] = {u(x0), v(y1), u(x1), v(y0)};
        queue.pushRect(world, Rect(x0, y0, x1 - x0, y1 - y0), texture, pieceUv, color, blend);
      }
    }
  }
}

}  // namespace engine
