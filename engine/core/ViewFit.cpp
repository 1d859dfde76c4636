/*
 * Converts points between the window and the design area, starting each time from place(). That
 * takes the safe area, worked out one axis at a time, and fits the design size into it. Nothing is
 * cached, so new insets, another fit or a resized window count from the next call.
 */
#include "engine/core/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One axis of the safe area: [low inset, extent - high inset], or the whole extent when the
// insets are not numbers, negative, or leave nothing.
void safeSpan(float extent, float low, float high, float& start, float& length) {
  start = 0;
  length = extent;
  if (!std::isfinite(low) || !std::isfinite(high) || low < 0 || high < 0) return;
  if (extent - low - high < 1) return;
  start = low;
  length = extent - low - high;
}

}  // namespace

Rect ViewFit::safeArea(Size window) const {
  Rect safe;
  safeSpan(window.width, insets_.left, insets_.right, safe.origin.x, safe.size.width);
  safeSpan(window.height, insets_.top, insets_.bottom, safe.origin.y, safe.size.height);
  return safe;
}

Rect ViewFit::place(Size window) const {
  const Rect safe = safeArea(window);
  if (fit_ == Fit::Exact || design_.width <= 0 || design_.height <= 0) return safe;
  // The smaller ratio lets both sides fit: a 960x640 design in a 1920x1080 safe area gives min(2,
  // 1.6875), so 1620x1080 with 150 left free at each side.
  const float scale = std::min(safe.size.width / design_.width, safe.size.height / design_.height);
  const Size shown{design_.width * scale, design_.height * scale};
  return {safe.origin.x + (safe.size.width - shown.width) / 2,
          safe.origin.y + (safe.size.height - shown.height) / 2, shown.width, shown.height};
}

Vec2 ViewFit::toDesign(Vec2 p, Size window) const {
  const Rect view = place(window);
  // A view of no size would make the divisions below divide by zero.
  if (view.size.width <= 0 || view.size.height <= 0) return p;
  return {(p.x - view.origin.x) / view.size.width * design_.width,
          (1 - (p.y - view.origin.y) / view.size.height) * design_.height};
}

Vec2 ViewFit::toWindow(Vec2 p, Size window) const {
  const Rect view = place(window);
  if (design_.width <= 0 || design_.height <= 0) return p;
  return {view.origin.x + p.x / design_.width * view.size.width,
          view.origin.y + (1 - p.y / design_.height) * view.size.height};
}

Rect ViewFit::visibleArea(Size window) const {
  const Vec2 topLeft = toDesign({0, 0}, window);
  const Vec2 bottomRight = toDesign({window.width, window.height}, window);
  // Design y runs up, so the window's bottom edge has the smaller y and gives the origin; a band
  // below the design area makes it negative.
  return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

}  // namespace engine
