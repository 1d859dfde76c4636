/*
 * Composes, applies and inverts the affine transforms.
 */
#include "engine/core/Geometry.h"

namespace engine {

Transform Transform::operator*(const Transform& r) const {
  return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
          b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
}

Vec2 Transform::apply(Vec2 p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Transform Transform::inverse() const {
  const float det = a * d - b * c;
  // A transform that flattens an axis, such as a scale of 0, has no inverse; identity avoids the
  // division by zero.
  if (det == 0) return identity();
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
