#pragma once
// Hands the keys, the Back key and the loss of focus to a screen: a key goes to the focus ring
// first, then to the running menus, and a press that none of them takes to the running layers;
// Escape is the Back key, which goes to every running layer that takes it.

#include "engine/core/Backend.h"
#include "engine/core/Geometry.h"

namespace engine {

class FocusRing;
class Scene;

class KeyDelivery {
 public:
  KeyDelivery(FocusRing& ring, Rect screen) : ring_(ring), screen_(screen) {}
  // A key going down or up, the Back key or the loss of focus; other events are not its own.
  void deliver(Scene* scene, const InputEvent& event);

 private:
  void key(Scene* scene, const InputEvent& event);
  void back(Scene* scene);
  void focusLost(Scene* scene);
  FocusRing& ring_;
  Rect screen_;
};

}  // namespace engine
