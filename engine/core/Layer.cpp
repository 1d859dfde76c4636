/*
 * Ties a layer's touch registration to its time in the running screen. Enabling touches beforehand
 * only records the wish, which onEnter() carries out; onExit() unregisters but keeps the wish for
 * the next entry.
 */
#include "engine/core/Layer.h"

#include "engine/core/Engine.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

RefPtr<Layer> Layer::create() {
  return makeRef<Layer>();
}

bool Layer::init() {
  if (!Node::init()) return false;
  setContentSize(Engine::get().designSize());
  return true;
}

void Layer::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  // Priority and swallowing are read only here, so later changes wait for the next registration.
  if (on && isRunning() && !registered_) {
    Engine::get().touches().add(this, touchPriority_, swallows_);
    registered_ = true;
  } else if (!on && registered_) {
    Engine::get().touches().remove(this);
    registered_ = false;
  }
}

void Layer::onEnter() {
  Node::onEnter();
  if (touchEnabled_) setTouchEnabled(true);
}

void Layer::onExit() {
  if (registered_) {
    Engine::get().touches().remove(this);
    registered_ = false;
  }
  Node::onExit();
}

}  // namespace engine
