#include "run/StageScenes.h"

#include "run/SurviveScene.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"

engine::RefPtr<engine::Scene> StageScenes::forStage(int stage) {
  if (stage == 1) return SurviveScene::scene();
  if (stage == 2) return VidevoScene::scene();
  return VedaVarur::scene();
}
