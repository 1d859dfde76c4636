#pragma once
// Our engine set up for a drawing benchmark: an application on the given backend whose
// running screen holds one sprite per field sprite, all from the bench atlas.

#include <memory>
#include <vector>

#include "SpriteField.h"
#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/Sprite.h"

class BenchStage {
 public:
  BenchStage(std::unique_ptr<engine::Backend> backend, const SpriteField& field);
  ~BenchStage();
  // Moves the sprites to where the field has them now.
  void sync(const SpriteField& field);
  // One frame: the whole screen drawn and presented.
  void drawFrame();
  engine::Engine& engine();

 private:
  std::unique_ptr<engine::Application> app_;
  std::vector<engine::RefPtr<engine::Sprite>> sprites_;
};
