#pragma once
// A node that can take touches and the device Back key. Touch and key handling register with
// the engine while the layer is in the running screen and unregister when it leaves. Its
// content size is the design size.

#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

class Layer : public Node, public TouchHandler {
 public:
  static RefPtr<Layer> create();
  bool init() override;

  // Default priority 0, swallowing. Menus use a lower priority, so they see touches first.
  void setTouchEnabled(bool on);
  bool touchEnabled() const { return touchEnabled_; }
  void setTouchPriority(int priority) { touchPriority_ = priority; }
  void setSwallowsTouches(bool s) { swallows_ = s; }
  // The device Back key (Escape on the desktop) goes to every such layer of the running
  // screen, in tree order.
  void setBackKeyEnabled(bool on) { backKeyEnabled_ = on; }
  bool backKeyEnabled() const { return backKeyEnabled_; }
  virtual void onBackKey() {}
  // A key press that no menu item and no focus ring took goes to every layer of the running
  // screen, in tree order, until one returns true.
  virtual bool keyPressed(Key) { return false; }
  // The window lost the keyboard focus (the player went to another window); every layer of
  // the running screen hears it, in tree order.
  virtual void onFocusLost() {}

  bool touchBegan(const Touch&) override { return false; }

  void onEnter() override;
  void onExit() override;

 protected:
  Layer() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);

 private:
  bool touchEnabled_ = false;
  bool registered_ = false;
  int touchPriority_ = 0;
  bool swallows_ = true;
  bool backKeyEnabled_ = false;
};

}  // namespace engine
