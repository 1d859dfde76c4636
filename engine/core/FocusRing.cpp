/*
 * Collects the menu items that keys can reach below a root node, picks the nearest one along an
 * arrow and draws frames round it. keyDown() and focused() build the item list afresh and pass it
 * through current(), so the ring is checked against what is reachable at that moment. An Enter or
 * Space press is kept in held_ together with its key, and keyUp() ends it for that same key alone.
 */
#include "engine/core/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Menu.h"
#include "engine/core/RenderQueue.h"

namespace engine {

namespace {

constexpr float kWholePicture[4] = {0, 0, 1, 1};
constexpr float kRingGap = 8;
constexpr float kRingWidth = 6;
constexpr float kEdgeWidth = 2;
constexpr Color4B kRingColour{255, 214, 64, 255};
constexpr Color4B kEdgeColour{20, 16, 40, 220};
// The ring moves to the item most nearly in line with the arrow: sideways offset counts double,
// and items more than 45 degrees off the arrow are chosen only when there is no other.
constexpr float kSidewaysWeight = 2;
constexpr float kOffTheArrow = 1e6f;

// Depth first, a node before its children, so the items come in tree order and the first of them
// is where the ring starts. `node` must not be null.
void collectMenus(Node* node, std::vector<Menu*>& menus) {
  if (auto* menu = dynamic_cast<Menu*>(node)) menus.push_back(menu);
  for (const auto& child : node->children()) collectMenus(child.get(), menus);
}

Vec2 centre(const Rect& r) {
  return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

Vec2 arrow(Key key) {
  switch (key) {
    case Key::Up:
      return {0, 1};
    case Key::Down:
      return {0, -1};
    case Key::Left:
      return {-1, 0};
    case Key::Right:
      return {1, 0};
    default:
      return {0, 0};
  }
}

// A frame of width `w` just outside `box`.
void pushFrame(RenderQueue& queue, const Rect& box, float w, Color4B colour) {
  const float x = box.origin.x, y = box.origin.y, bw = box.size.width, bh = box.size.height;
  const Transform at = Transform::identity();
  // The two long strips take the corners and the side strips stop at the box, so nothing is
  // painted twice; in a translucent colour such as kEdgeColour an overlap would show.
  queue.pushRect(at, Rect(x - w, y - w, bw + 2 * w, w), 0, kWholePicture, colour);
  queue.pushRect(at, Rect(x - w, y + bh, bw + 2 * w, w), 0, kWholePicture, colour);
  queue.pushRect(at, Rect(x - w, y, w, bh), 0, kWholePicture, colour);
  queue.pushRect(at, Rect(x + bw, y, w, bh), 0, kWholePicture, colour);
}

}  // namespace

std::vector<MenuItem*> FocusRing::reachable(Node* root, Rect screen) {
  std::vector<MenuItem*> items;
  if (!root) return items;
  std::vector<Menu*> menus;
  collectMenus(root, menus);
  for (Menu* menu : menus) {
    if (!menu->keyFocusable()) continue;
    const auto found = menu->reachableItems(screen);
    items.insert(items.end(), found.begin(), found.end());
  }
  return items;
}

MenuItem* FocusRing::current(const std::vector<MenuItem*>& items) {
  if (items.empty()) return nullptr;
  if (std::find(items.begin(), items.end(), focus_.get()) == items.end()) {
    // Losing a ring that was in view counts as a move on its own; the first placement, with focus_
    // still null, does not.
    if (focus_ && shown_) movedAlone_ = true;
    focus_ = items.front();
  }
  return focus_.get();
}

MenuItem* FocusRing::nearest(MenuItem* from, Vec2 direction, const std::vector<MenuItem*>& items) {
  const Vec2 start = centre(from->touchBox());
  MenuItem* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (MenuItem* item : items) {
    const Vec2 at = centre(item->touchBox());
    const float dx = at.x - start.x, dy = at.y - start.y;
    const float along = dx * direction.x + dy * direction.y;
    const float sideways = std::fabs(dx * direction.y - dy * direction.x);
    // Items level with or behind the start are dropped here, so an arrow never moves the ring
    // backwards.
    if (item == from || along < 1) continue;
    // For Right, an item 100 along and 30 aside scores 100 + 60 = 160. One 50 along and 60 aside
    // is past 45 degrees and scores 170 + 1000000, so the first wins although the second is
    // closer.
    const float score = along + kSidewaysWeight * sideways + (sideways > along ? kOffTheArrow : 0);
    if (score < bestScore) {
      bestScore = score;
      best = item;
    }
  }
  return best;
}

bool FocusRing::keyDown(Node* root, Rect screen, Key key) {
  const bool wasShown = std::exchange(shown_, true);
  const Vec2 direction = arrow(key);
  const bool steers = direction.x != 0 || direction.y != 0;
  const bool activates = key == Key::Enter || key == Key::Space;
  if (!steers && !activates) return false;
  const std::vector<MenuItem*> items = reachable(root, screen);
  MenuItem* item = current(items);
  if (!item) return false;
  // The first key after a touch only shows where the ring is.
  if (!wasShown) {
    movedAlone_ = false;
    // An arrow that brings the ring back counts as used; Enter or Space is reported as unused, so
    // the caller may still act on it.
    return steers;
  }
  if (steers) {
    movedAlone_ = false;
    // With nothing in that direction the ring stays put, and the arrow still counts as used.
    if (MenuItem* next = nearest(item, direction, items)) focus_ = next;
    return true;
  }
  // A repeated key, or the second of Enter and Space, must not press again while an item is held.
  if (held_) return true;
  // The ring went to this item on its own: this key is where the player sees it.
  if (std::exchange(movedAlone_, false)) return true;
  held_ = item;
  heldKey_ = key;
  item->pressed();
  return true;
}

bool FocusRing::keyUp(Key key) {
  if (!held_ || key != heldKey_) return false;
  // held_ is emptied before the item acts, so a call back into the ring finds nothing held, and
  // the local reference keeps the item alive until keyReleased() returns.
  const RefPtr<MenuItem> item = std::exchange(held_, nullptr);
  heldKey_ = Key::Unknown;
  item->keyReleased();
  return true;
}

MenuItem* FocusRing::focused(Node* root, Rect screen) {
  return shown_ ? current(reachable(root, screen)) : nullptr;
}

void FocusRing::release() {
  // keyReleased() would activate the item, so it is not used here. shown_ is left as it is: a ring
  // in view appears on the next screen's first item.
  if (held_ && held_->isSelected()) held_->left();
  held_ = nullptr;
  heldKey_ = Key::Unknown;
  focus_ = nullptr;
  movedAlone_ = false;
}

void FocusRing::draw(RenderQueue& queue, Node* root, Rect screen) {
  MenuItem* item = focused(root, screen);
  if (!item) return;
  Rect box = item->touchBox();
  box = Rect(box.origin.x - kRingGap, box.origin.y - kRingGap, box.size.width + 2 * kRingGap,
             box.size.height + 2 * kRingGap);
  pushFrame(queue, box, kRingWidth, kRingColour);
  const Rect outer(box.origin.x - kRingWidth, box.origin.y - kRingWidth,
                   box.size.width + 2 * kRingWidth, box.size.height + 2 * kRingWidth);
  pushFrame(queue, outer, kEdgeWidth, kEdgeColour);
  // Shrinking the box by the edge width puts this frame just inside the ring, where it takes 2 of
  // the 8 units of gap.
  pushFrame(queue,
            Rect(box.origin.x + kEdgeWidth, box.origin.y + kEdgeWidth,
                 box.size.width - 2 * kEdgeWidth, box.size.height - 2 * kEdgeWidth),
            kEdgeWidth, kEdgeColour);
}

}  // namespace engine
