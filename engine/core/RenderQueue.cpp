#include "engine/core/RenderQueue.h"

namespace engine {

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
}

}  // namespace engine
