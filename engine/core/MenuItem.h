#pragma once
// A button inside a Menu. The menu calls the hooks: pressed() when a finger goes down on the
// item, reentered() when it slides back onto it, left() when it slides off or the touch is
// cancelled, and activate() when it is released over the item (after left()). Subclasses override
// the hooks and call the base. A key bound to the item acts as a finger held on it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

// The arrows steer the focus ring (a pad's d-pad and left stick send them too).
enum class Key : uint8_t {
  Unknown,
  Space,
  Enter,
  J,
  K,
  P,
  Escape,
  F11,
  Up,
  Down,
  Left,
  Right,
  Backspace
};

class MenuItem : public Node {
 public:
  using Handler = std::function<void(MenuItem*)>;
  static RefPtr<MenuItem> create(Handler handler);
  bool init() override;

  void setHandler(Handler h) { handler_ = std::move(h); }
  virtual void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  // True while a finger (or a bound key) holds the item down.
  bool isSelected() const { return selected_; }
  bool isHeld() const { return selected_; }

  virtual void pressed();
  // The finger of the current press slides back onto the item; by default as pressed().
  virtual void reentered();
  virtual void left();
  virtual void activate();
  // The key that held the item down is released: left(), then activate() while enabled.
  void keyReleased();

  // Touch area in the item's own coordinates; by default its content box. An enlarged area is
  // centred on the content's centre. On screen it is never smaller than the engine's minimum
  // touch size (Engine::setMinimumTouchSize, design pixels): a small picture gets a touch
  // area of that size around its centre, whatever the item's scale.
  void setTouchAreaSize(Size s);
  bool hitTest(Vec2 world) const;
  // The touch area in world coordinates (the box around it when the item is turned).
  Rect touchBox() const;
  // Some of the touch area lies inside `screen` (world coordinates), so a finger could reach it.
  bool reachableWithin(const Rect& screen) const;

  void bindKey(Key key) { keys_.push_back(key); }
  bool boundTo(Key key) const;

 protected:
  MenuItem() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);

 private:
  Rect localTouchArea() const;
  Handler handler_;
  bool enabled_ = true;
  bool selected_ = false;
  Size touchArea_;
  bool customArea_ = false;
  std::vector<Key> keys_;
};

}  // namespace engine
