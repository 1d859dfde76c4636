#pragma once
// Continues a full-screen picture into the bands beside the design area (a kept-proportions
// view, a notch's inset): where an upright picture reaches an edge of the design area, it goes
// on past that edge mirrored, so the two meet without a seam. Only the parts that fall into
// the bands are drawn, so nothing changes inside the design area, and each band gets at most
// one mirrored copy per side. A strip that scrolls sideways is continued only above and below
// (a copy mirrored sideways would move the wrong way).

#include "engine/core/RenderQueue.h"

namespace engine {

class BandFill {
 public:
  // The picture of `size` in its node's space drawn through `world` with `uv` (as
  // RenderQueue::pushRect), continued into the queue's bands; sideways too when `across`. A
  // turned picture is left as it is.
  static void continuePicture(RenderQueue& queue, const Transform& world, Size size,
                              TextureId texture, const float uv[4], Color4B color, BlendMode blend,
                              bool across);
};

}  // namespace engine
