#include "engine/core/EventDelivery.h"

#include "engine/core/FocusRing.h"
#include "engine/core/KeyBindings.h"
#include "engine/core/KeyDelivery.h"
#include "engine/core/TextEntry.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

void EventDelivery::deliver(Scene* scene, const InputEvent& event) {
  using Type = InputEvent::Type;
  const Vec2 at = event.point;  // design coordinates by now
  switch (event.type) {
    case Type::TouchDown:
      // The bands beside the design area are picture only (its moves and lift then find no
      // live touch and go nowhere either).
      if (!screen_.contains(at)) break;
      ring_.hide();
      touches_.touchDown(event.touchId, at);
      break;
    case Type::TouchMove:
      touches_.touchMove(event.touchId, at);
      break;
    case Type::TouchUp:
      touches_.touchUp(event.touchId, at);
      break;
    case Type::TouchCancel:
      touches_.touchCancel(event.touchId);
      break;
    case Type::TextInput:
    case Type::TextSet:
      if (entry_) entry_->take(event);
      break;
    case Type::KeyChosen:
      keys_.choose(event.keyName().str());
      break;
    default:
      // Keys, the Back key and the loss of focus; a text field that has the keyboard first.
      if (entry_ && entry_->take(event)) break;
      KeyDelivery(ring_, screen_).deliver(scene, event);
      break;
  }
}

}  // namespace engine
