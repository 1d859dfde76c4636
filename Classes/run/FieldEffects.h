#pragma once
// One-shot effects in the run's play layer: explosions, rising labels and coin sparkles. Each
// removes itself when it has played.

#include <string>

#include "engine/core/Geometry.h"

class SurviveScene;

class FieldEffects {
 public:
  explicit FieldEffects(SurviveScene& scene) : scene_(scene) {}
  void explodeAt(engine::Vec2 point);
  // A label rising 50 px from `at` over `seconds`, then gone.
  void popUp(const std::string& text, const char* font, engine::Vec2 at, float seconds,
             engine::Color3B color, float scale);
  void addCoinEffect(engine::Vec2 point);

 private:
  SurviveScene& scene_;
};
