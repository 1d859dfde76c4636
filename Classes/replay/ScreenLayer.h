#pragma once
// The layer of a given class that a screen holds (every screen of the game is a scene with
// its layer as a direct child), for the watchers that look at the game from outside.

#include "engine/core/Scene.h"

struct ScreenLayer {
  template <class T>
  static T* of(const engine::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
      if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
  }
};
