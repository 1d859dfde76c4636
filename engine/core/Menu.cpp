/*
 * Turns touches and bound keys into presses of menu items. A touch and a key are tracked
 * separately, each with its own held item and the id or key that must end the press. Both are
 * claimed only through a menu visible up the tree, and leaving the screen lets go of both without
 * activating anything.
 */
#include "engine/core/Menu.h"

#include <utility>

namespace engine {

RefPtr<Menu> Menu::create() {
  return makeRef<Menu>();
}

bool Menu::init() {
  if (!Layer::init()) return false;
  // Set before touches are enabled, because Layer reads priority and swallowing when it registers.
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void Menu::addItem(const RefPtr<MenuItem>& item, int z) {
  addChild(item, z);
}

void Menu::alignItemsVertically(float padding) {
  // Starting at -padding cancels the one added after the last item. Heights 40 and 20 with padding
  // 10 give 70, so top is 35 and the centres land at 15 and -25.
  float height = -padding;
  for (const auto& child : children())
    height += child->contentSize().height * child->scaleY() + padding;
  float top = height / 2;
  for (const auto& child : children()) {
    const float h = child->contentSize().height * child->scaleY();
    child->setPosition(0, top - h / 2);
    top -= h + padding;
  }
}

bool Menu::visibleInTree() const {
  for (const Node* n = this; n; n = n->parent())
    if (!n->visible()) return false;
  return true;
}

MenuItem* Menu::itemAt(Vec2 world) const {
  // The item drawn on top wins.
  const auto& items = children();
  // Backwards, since later children are drawn over earlier ones.
  for (auto child = items.rbegin(); child != items.rend(); ++child) {
    auto* item = dynamic_cast<MenuItem*>(child->get());
    if (item && item->visible() && item->isEnabled() && item->hitTest(world)) return item;
  }
  return nullptr;
}

std::vector<MenuItem*> Menu::reachableItems(Rect screen) const {
  std::vector<MenuItem*> items;
  if (!isRunning() || !visibleInTree()) return items;
  for (const auto& child : children()) {
    auto* item = dynamic_cast<MenuItem*>(child.get());
    if (!item || !item->visible() || !item->isEnabled()) continue;
    if (item->reachableWithin(screen)) items.push_back(item);
  }
  return items;
}

// A menu's own items come before those of menus nested in it; a null root gives an empty list.
std::vector<MenuItem*> Menu::reachableUnder(Node* root, Rect screen) {
  std::vector<MenuItem*> items;
  if (!root) return items;
  if (auto* menu = dynamic_cast<Menu*>(root)) items = menu->reachableItems(screen);
  for (const auto& child : root->children()) {
    const auto below = reachableUnder(child.get(), screen);
    items.insert(items.end(), below.begin(), below.end());
  }
  return items;
}

bool Menu::touchBegan(const Touch& touch) {
  // While one touch is tracked, a second is refused and stays free for other handlers.
  if (tracked_ || !isRunning() || !visibleInTree()) return false;
  MenuItem* item = itemAt(touch.location);
  if (!item) return false;
  tracked_ = item;
  trackedTouch_ = touch.id;
  item->pressed();
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  if (!tracked_ || touch.id != trackedTouch_) return;
  const bool over = tracked_->hitTest(touch.location);
  if (over && !tracked_->isSelected())
    tracked_->reentered();
  else if (!over && tracked_->isSelected())
    tracked_->left();
}

void Menu::touchEnded(const Touch& touch) {
  if (!tracked_ || touch.id != trackedTouch_) return;
  // Cleared before the hooks run, so a handler that takes the menu off the screen finds nothing
  // held in onExit(). The local reference keeps the item alive meanwhile.
  const RefPtr<MenuItem> item = std::exchange(tracked_, nullptr);
  trackedTouch_ = -1;
  // Tested before left(), whose override may move or scale the item.
  const bool over = item->hitTest(touch.location);
  // An item the finger has slid off already had its left().
  if (item->isSelected()) item->left();
  if (over && item->isEnabled()) item->activate();
}

void Menu::touchCancelled(const Touch& touch) {
  if (!tracked_ || touch.id != trackedTouch_) return;
  const RefPtr<MenuItem> item = std::exchange(tracked_, nullptr);
  trackedTouch_ = -1;
  if (item->isSelected()) item->left();
}

bool Menu::keyDown(Key key, const Rect& screen) {
  if (keyItem_ || !visibleInTree()) return false;
  // The first match in child order wins, unlike a touch, which takes the topmost item.
  for (const auto& child : children()) {
    auto* item = dynamic_cast<MenuItem*>(child.get());
    if (!item || !item->visible() || !item->isEnabled() || !item->boundTo(key) ||
        !item->reachableWithin(screen))
      continue;
    keyItem_ = item;
    heldKey_ = key;
    item->pressed();
    return true;
  }
  return false;
}

bool Menu::keyUp(Key key, const Rect& screen) {
  // Another key's release is not claimed, so it can reach other menus.
  if (!keyItem_ || key != heldKey_) return false;
  const RefPtr<MenuItem> item = std::exchange(keyItem_, nullptr);
  heldKey_ = Key::Unknown;
  if (item->reachableWithin(screen)) {
    item->keyReleased();
  } else if (item->isSelected()) {
    // As a finger lifting off an item that has moved away, a key lets go of an item that has
    // left the screen without pressing it.
    item->left();
  }
  // The release belongs to this menu even when the item was not activated.
  return true;
}

void Menu::onExit() {
  // A screen that leaves (pushed under, replaced) lets go of whatever it held.
  if (tracked_ && tracked_->isSelected()) tracked_->left();
  tracked_ = nullptr;
  trackedTouch_ = -1;
  if (keyItem_ && keyItem_->isSelected()) keyItem_->left();
  keyItem_ = nullptr;
  heldKey_ = Key::Unknown;
  Layer::onExit();
}

}  // namespace engine
