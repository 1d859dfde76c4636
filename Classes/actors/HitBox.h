#pragma once
// An axis-aligned hit box centred on an actor's position. Tests y before x and counts touching
// edges as a hit; a point is a box of size 0.

#include "engine/core/Geometry.h"

struct HitBox {
  engine::Vec2 centre;
  engine::Size size;

  constexpr bool overlaps(engine::Vec2 point, engine::Size other = {}) const {
    if (point.y - other.height / 2 > centre.y + size.height / 2) return false;
    if (point.y + other.height / 2 < centre.y - size.height / 2) return false;
    if (point.x - other.width / 2 > centre.x + size.width / 2) return false;
    if (point.x + other.width / 2 < centre.x - size.width / 2) return false;
    return true;
  }
};
