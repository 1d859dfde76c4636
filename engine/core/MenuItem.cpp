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

bool MenuItem::hitTest(Vec2 world) const {
  const Size content = contentSize();
  const Size area = customArea_ ? touchArea_ : content;
  const Rect box((content.width - area.width) / 2, (content.height - area.height) / 2, area.width,
                 area.height);
  return box.contains(toLocal(world));
}

bool MenuItem::boundTo(Key key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

}  // namespace engine
