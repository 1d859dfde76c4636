/*
 * Gathers the scene's menus or layers in tree order and offers them the event one by one. A key
 * stops at the first taker, while Back and focus loss go on to every running layer that qualifies.
 * The lists hold references, so a handler may change the tree during the walk, and isRunning() is
 * asked again before each call to pass over nodes that have left.
 */
#include "engine/core/KeyDelivery.h"

#include <vector>

#include "engine/core/FocusRing.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Every T of the subtree in tree order (a node before its children, children by z).
template <class T>
void collect(Node* node, std::vector<RefPtr<T>>& found) {
  // `node` must not be null, as its children are read next.
  if (auto* t = dynamic_cast<T*>(node)) found.emplace_back(t);
  for (const auto& child : node->children()) collect(child.get(), found);
}

}  // namespace

void KeyDelivery::deliver(Scene* scene, const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::KeyDown:
    case Type::KeyUp:
      key(scene, event);
      break;
    case Type::Back:
      back(scene);
      break;
    case Type::FocusLost:
      focusLost(scene);
      break;
    default:
      break;
  }
}

void KeyDelivery::key(Scene* scene, const InputEvent& event) {
  const bool down = event.type == InputEvent::Type::KeyDown;
  if (event.key == Key::Escape) {
    if (down) back(scene);
    // Escape's release ends here too, so neither ring nor menus see it.
    return;
  }
  if (event.key == Key::Unknown) return;
  if (down ? ring_.keyDown(scene, screen_, event.key) : ring_.keyUp(event.key)) return;
  std::vector<RefPtr<Menu>> menus;
  collect(scene, menus);
  for (const auto& menu : menus) {
    if (!menu->isRunning()) continue;
    if (down ? menu->keyDown(event.key, screen_) : menu->keyUp(event.key, screen_)) return;
  }
  // Releases stop at the menus; layers hear presses only.
  if (!down) return;
  std::vector<RefPtr<Layer>> layers;
  collect(scene, layers);
  for (const auto& layer : layers)
    if (layer->isRunning() && layer->keyPressed(event.key)) return;
}

void KeyDelivery::back(Scene* scene) {
  std::vector<RefPtr<Layer>> layers;
  collect(scene, layers);
  for (const auto& layer : layers)
    if (layer->isRunning() && layer->backKeyEnabled()) layer->onBackKey();
}

void KeyDelivery::focusLost(Scene* scene) {
  std::vector<RefPtr<Layer>> layers;
  collect(scene, layers);
  for (const auto& layer : layers)
    if (layer->isRunning()) layer->onFocusLost();
}

}  // namespace engine
