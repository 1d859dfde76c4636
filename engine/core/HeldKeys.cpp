/*
 * Passes a key event only when it changes the set of held keys, which insert and erase report
 * themselves.
 */
#include "engine/core/HeldKeys.h"

namespace engine {

bool HeldKeys::fresh(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::KeyDown:
      return down_.insert(event.key).second;
    case InputEvent::Type::KeyUp:
      return down_.erase(event.key) > 0;
    case InputEvent::Type::FocusLost:
      down_.clear();
      return true;
    default:
      return true;
  }
}

}  // namespace engine
