#include "engine/core/RenderQueue.h"

#include <algorithm>

namespace engine {

bool RenderQueue::shows(const Quad& q) const {
  if (!culling_) return true;
  if (clearLeavesTheFrame(q.blend) &&
      std::all_of(std::begin(q.v), std::end(q.v), [](const Vertex& v) { return v.color.a == 0; }))
    return false;
  // Wholly beside the window: touching its edge covers no pixel either. The window, not the
  // design area: what falls into the bands shows.
  const auto [left, right] = std::minmax({q.v[0].pos.x, q.v[1].pos.x, q.v[2].pos.x, q.v[3].pos.x});
  const auto [bottom, top] = std::minmax({q.v[0].pos.y, q.v[1].pos.y, q.v[2].pos.y, q.v[3].pos.y});
  const Rect& w = visible_;
  return !(right <= w.origin.x || left >= w.origin.x + w.size.width || top <= w.origin.y ||
           bottom >= w.origin.y + w.size.height);
}

void RenderQueue::push(const Quad& q) {
  if (shows(q)) quads_.push_back(q);
}

void RenderQueue::pushRect(const Transform& world, Rect local, TextureId tex, const float uv[4],
                           Color4B color, BlendMode blend) {
  const float x0 = local.origin.x, y0 = local.origin.y;
  const float x1 = x0 + local.size.width, y1 = y0 + local.size.height;
  // uv = (left, top, right, bottom) of the picture; v grows downwards.
  Quad& q = quads_.emplace_back();
  q.texture = tex;
  q.blend = blend;
  q.v[0] = {world.apply({x0, y0}), uv[0], uv[3], color};
  q.v[1] = {world.apply({x1, y0}), uv[2], uv[3], color};
  q.v[2] = {world.apply({x1, y1}), uv[2], uv[1], color};
  q.v[3] = {world.apply({x0, y1}), uv[0], uv[1], color};
  if (!shows(q)) quads_.pop_back();
}

}  // namespace engine
