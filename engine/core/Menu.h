#pragma once
// A layer of menu items. It tracks one touch at a time and claims a touch only when it lands
// on a visible, enabled item of a visible menu (visible up the tree); it swallows what it
// claims. Menus see touches before ordinary layers. The tracked item gets pressed() when the
// finger goes down, reentered() when it slides back on, left() when it slides off, is
// cancelled or lifts, and activate() after left() when the finger lifts over it while it is
// enabled.

#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace engine {

class Menu : public Layer {
 public:
  static constexpr int kTouchPriority = -128;
  static RefPtr<Menu> create();
  bool init() override;

  void addItem(const RefPtr<MenuItem>& item, int z = 0);
  // Stacks the items top to bottom, centred on the menu's origin, with `padding` between them.
  void alignItemsVertically(float padding);

  bool touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

  // Key bindings: a key press acts as a finger going down on the bound item, its release as
  // the finger lifting over it. A key reaches only what a finger could: a visible, enabled
  // item whose touch area lies (partly) on `screen`. Returns true if an item of this menu
  // took the key.
  bool keyDown(Key key, const Rect& screen);
  bool keyUp(Key key, const Rect& screen);

  // The items a touch could press now, in tree order: visible and enabled items of this
  // visible, running menu whose touch area reaches into `screen` (design coordinates).
  std::vector<MenuItem*> reachableItems(Rect screen) const;
  // The same for every menu under `root` (itself included), in tree order.
  static std::vector<MenuItem*> reachableUnder(Node* root, Rect screen);
  // Off for controls that are held during play rather than chosen (the run's buttons): the
  // focus ring passes over them and leaves their keys to them.
  void setKeyFocusable(bool on) { keyFocusable_ = on; }
  bool keyFocusable() const { return keyFocusable_; }

  void onExit() override;

 protected:
  Menu() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);

 private:
  MenuItem* itemAt(Vec2 world) const;
  bool visibleInTree() const;
  int trackedTouch_ = -1;
  RefPtr<MenuItem> tracked_;
  RefPtr<MenuItem> keyItem_;
  Key heldKey_ = Key::Unknown;
  bool keyFocusable_ = true;
};

}  // namespace engine
