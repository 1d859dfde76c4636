#include "engine/core/MenuItem.h"

#include <algorithm>

namespace engine {

RefPtr<MenuItem> MenuItem::create(Handler handler) {
  auto item = makeRef<MenuItem>();
  if (item) item->setHandler(std::move(handler));
  return item;
}

bool MenuItem::init() {
  if (!Node::init()) return false;
  setAnchor({0.5f, 0.5f});
  return true;
}

void MenuItem::pressed() {
  selected_ = true;
}

void MenuItem::reentered() {
  pressed();
}

void MenuItem::left() {
  selected_ = false;
}

void MenuItem::activate() {
  if (!handler_) return;
  // The handler may drop the last reference to the item or set another handler.
  RefPtr<MenuItem> keep(this);
  const Handler handler = handler_;
  handler(this);
}

void MenuItem::setTouchAreaSize(Size s) {
  touchArea_ = s;
  customArea_ = true;
}

Rect MenuItem::touchBox() const {
  const Size content = contentSize();
  const Size area = customArea_ ? touchArea_ : content;
  return {(content.width - area.width) / 2, (content.height - area.height) / 2, area.width,
          area.height};
}

bool MenuItem::hitTest(Vec2 world) const {
  return touchBox().contains(toLocal(world));
}

bool MenuItem::reachableWithin(const Rect& screen) const {
  // The world bounds of the touch area's corners (the item may be scaled or rotated).
  const Rect box = touchBox();
  const float x0 = box.origin.x, y0 = box.origin.y;
  const float x1 = x0 + box.size.width, y1 = y0 + box.size.height;
  const Vec2 a = toWorld({x0, y0}), b = toWorld({x1, y0}), c = toWorld({x0, y1}),
             d = toWorld({x1, y1});
  const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
  const auto [bottom, top] = std::minmax({a.y, b.y, c.y, d.y});
  return right > screen.origin.x && left < screen.origin.x + screen.size.width &&
         top > screen.origin.y && bottom < screen.origin.y + screen.size.height;
}

bool MenuItem::boundTo(Key key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

}  // namespace engine
