/*
 * Draws a sprite cropped to a fixed window by shrinking both the rectangle and its texture
 * coordinates, so the picture is cut, not squeezed. The window stays put while the bar moves.
 */
#include "menus/GaugeBar.h"

#include <algorithm>

using engine::Rect;
using engine::Vec2;

engine::RefPtr<GaugeBar> GaugeBar::create(const std::string& file, Rect window) {
  auto bar = engine::makeRef<GaugeBar>();
  if (!bar || !bar->initWithFile(file)) return nullptr;
  bar->window_ = window;
  return bar;
}

void GaugeBar::draw(engine::RenderQueue& queue, const engine::Transform& world) {
  const engine::Texture* picture = texture();
  if (!picture || picture->size().width <= 0 || picture->size().height <= 0) return;
  // The window in the bar's own coordinates (it is neither turned nor mirrored), cut to the
  // picture.
  const Rect shown = textureRect();
  // Converted on each draw, because moving the bar changes where the fixed window falls in its own
  // coordinates.
  const Vec2 low = toLocal(window_.origin);
  const Vec2 high =
      toLocal({window_.origin.x + window_.size.width, window_.origin.y + window_.size.height});
  const float x0 = std::max(0.0f, std::min(low.x, high.x));
  const float x1 = std::min(shown.size.width, std::max(low.x, high.x));
  const float y0 = std::max(0.0f, std::min(low.y, high.y));
  const float y1 = std::min(shown.size.height, std::max(low.y, high.y));
  // An empty overlap means the bar has slid wholly out of the window, so nothing is queued.
  if (x1 <= x0 || y1 <= y0) return;
  // The picture's rows run downwards from the top of its rectangle.
  const float w = picture->size().width, h = picture->size().height;
  const float top = shown.origin.y + shown.size.height;
  // Local y grows upwards but texture rows run down, so the upper edge y1 gives the smaller v. For
  // a 40 px high picture cut to y 0 to 30, the rows used are 10 to 40 below its upper edge.
  const float uv[4] = {(shown.origin.x + x0) / w, (top - y1) / h, (shown.origin.x + x1) / w,
                       (top - y0) / h};
  const engine::Color3B tint = color();
  queue.pushRect(world, Rect(x0, y0, x1 - x0, y1 - y0), picture->id(), uv,
                 {tint.r, tint.g, tint.b, opacity()}, blendMode());
}
