#pragma once
// Steering the menus without a pointer. The arrow keys move a ring between the items a touch
// could press on the running screen, to the nearest one in the arrow's direction; Enter or
// Space holds the ringed item down and activates it on release, as a finger would. The first
// key after a touch only shows the ring (where it was, else on the screen's first item); a
// touch hides it again. When the ringed item leaves (a page slides away, a panel closes), the
// ring goes to the first item left, and the next Enter or Space only shows it there: a key
// never presses an item the player has not seen ringed. Menus that are not key-focusable (the
// run's buttons) are passed over, so their own keys keep working.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class RenderQueue;

class FocusRing {
 public:
  // A key pressed on the running screen `root`, whose design area is `screen`. True when the
  // ring used it (an arrow that moved or showed the ring, Enter or Space on the ringed item).
  bool keyDown(Node* root, Rect screen, Key key);
  // True when the key released the item the ring held down (which is then activated).
  bool keyUp(Key key);
  // A touch: the ring hides until the next key.
  void hide() { shown_ = false; }
  bool shown() const { return shown_; }
  // The ringed item while the ring is shown and the screen has one, else nullptr.
  MenuItem* focused(Node* root, Rect screen);
  // The screen is leaving: lets go of the held item and forgets the ringed one.
  void release();
  void draw(RenderQueue& queue, Node* root, Rect screen);

 private:
  static std::vector<MenuItem*> reachable(Node* root, Rect screen);
  // The ringed item if it is still reachable, else the first reachable one (the ring then
  // moved on its own).
  MenuItem* current(const std::vector<MenuItem*>& items);
  static MenuItem* nearest(MenuItem* from, Vec2 direction, const std::vector<MenuItem*>& items);

  RefPtr<MenuItem> focus_;
  RefPtr<MenuItem> held_;
  Key heldKey_ = Key::Unknown;
  bool shown_ = false;
  // The ring moved on its own since the player last steered or pressed.
  bool movedAlone_ = false;
};

}  // namespace engine
