#pragma once
// The run screen of a stage number: 1 the Vivo stage, 2 the Videvo stage, any other number
// the Vedu stage. Stage select and the pause menu's try again both start runs through it.

#include "engine/core/Scene.h"

class StageScenes {
 public:
  static engine::RefPtr<engine::Scene> forStage(int stage);
};
