#pragma once
// Hands one input event to the running screen: touches to the touch dispatcher (a finger that
// comes down beside the design area does nothing; one on it hides the focus ring), typed text
// to the text field that has the keyboard, a key chosen for a game key to the key bindings, and
// keys, the Back key and the loss of focus to that text field first, then to KeyDelivery.

#include "engine/core/Backend.h"
#include "engine/core/Geometry.h"

namespace engine {

class FocusRing;
class KeyBindings;
class Scene;
class TextEntry;
class TouchDispatcher;

class EventDelivery {
 public:
  // `entry`: the text field that has the keyboard; nullptr: none. `screen`: the design area.
  EventDelivery(TouchDispatcher& touches, FocusRing& ring, KeyBindings& keys, TextEntry* entry,
                Rect screen)
      : touches_(touches), ring_(ring), keys_(keys), entry_(entry), screen_(screen) {}
  // `event`'s point is in design coordinates.
  void deliver(Scene* scene, const InputEvent& event);

 private:
  TouchDispatcher& touches_;
  FocusRing& ring_;
  KeyBindings& keys_;
  TextEntry* entry_;
  Rect screen_;
};

}  // namespace engine
