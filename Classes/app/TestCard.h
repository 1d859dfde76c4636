#pragma once
// A test card screen: colour bars, a cross at the design centre (480, 320), a square in each
// corner and a turning square, so the exact-fit stretch and the running loop can be checked
// by eye or in a screenshot. Opened with --start card.

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

class TestCard : public engine::Layer {
 public:
  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<TestCard> create();
  bool init() override;

 private:
  void addBox(engine::Color4B color, engine::Rect box);
};
