#include "engine/core/MenuItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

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

void MenuItem::keyReleased() {
  if (isSelected()) left();
  if (isEnabled()) activate();
}

void MenuItem::setTouchAreaSize(Size s) {
  touchArea_ = s;
  customArea_ = true;
}

Rect MenuItem::localTouchArea() const {
  const Size content = contentSize();
  Size area = customArea_ ? touchArea_ : content;
  // The minimum is on screen: in the item's own units it shrinks as the item is scaled up.
  const Size least = Engine::get().minimumTouchSize();
  const Vec2 origin = toWorld({0, 0});
  const Vec2 across = toWorld({1, 0}) - origin;
  const Vec2 up = toWorld({0, 1}) - origin;
  // Square roots round the same everywhere; the maths library's hypot does not, and which
  // button a touch lands on decides play.
  const float scaleAcross = std::sqrt(across.x * across.x + across.y * across.y);
  const float scaleUp = std::sqrt(up.x * up.x + up.y * up.y);
  if (scaleAcross > 0) area.width = std::max(area.width, least.width / scaleAcross);
  if (scaleUp > 0) area.height = std::max(area.height, least.height / scaleUp);
  return {(content.width - area.width) / 2, (content.height - area.height) / 2, area.width,
          area.height};
}

bool MenuItem::hitTest(Vec2 world) const {
  return localTouchArea().contains(toLocal(world));
}

Rect MenuItem::touchBox() const {
  const Rect area = localTouchArea();
  const Vec2 o = area.origin;
  const Size s = area.size;
  const Vec2 corners[4] = {toWorld(o), toWorld({o.x + s.width, o.y}),
                           toWorld({o.x + s.width, o.y + s.height}),
                           toWorld({o.x, o.y + s.height})};
  Vec2 low = corners[0], high = corners[0];
  for (const Vec2& c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y)};
    high = {std::max(high.x, c.x), std::max(high.y, c.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool MenuItem::reachableWithin(const Rect& screen) const {
  const Rect box = touchBox();
  return box.origin.x < screen.origin.x + screen.size.width &&
         box.origin.x + box.size.width > screen.origin.x &&
         box.origin.y < screen.origin.y + screen.size.height &&
         box.origin.y + box.size.height > screen.origin.y;
}

bool MenuItem::boundTo(Key key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

}  // namespace engine
