/*
 * Makes a scene sized to the design area; creation fails if Node's set-up does.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

RefPtr<Scene> Scene::create() {
  return makeRef<Scene>();
}

bool Scene::init() {
  if (!Node::init()) return false;
  setContentSize(Engine::get().designSize());
  return true;
}

}  // namespace engine
