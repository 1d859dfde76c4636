#include "run/RunEnding.h"

#include "engine/core/Act.h"
#include "run/RunHud.h"
#include "run/RunLook.h"
#include "run/RunSpawner.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/HostActivity.h"

using engine::Act;

namespace {

constexpr float kOverSeconds = 3;
constexpr int kBonusScore = 3000;

}  // namespace

void RunEnding::gameOver() {
  showTitle();
  // Detached only: the lists keep them until the scene goes.
  for (const auto& e : scene_.enemies) e->removeFromParent();
  for (const auto& c : scene_.coins) c->removeFromParent();
  scene_.transformItem->setVisible(false);
  scene_.rocket->setVisible(false);
  // A warned rocket is never launched: its sign goes, and the launch with it.
  while (scene_.childByTag(RunLook::kRocketSignTag))
    scene_.removeChildByTag(RunLook::kRocketSignTag);
  RunHud::hideButton(*scene_.jumpButton);
  scene_.playState = SurviveScene::kOver;
  HostActivity::keepScreenOn(false);
  scene_.hudLayer->setPosition(0, 1000);
  GameSound::sharedGameSound()->playEffectSound(assets::kOverMp3);
  offerBonusOrPanel();
}

void RunEnding::showTitle() {
  auto over = engine::BitmapLabel::create("GAME OVER", assets::kHobo32Fnt);
  over->setColor(RunLook::kRed);
  over->setScale(0.4f);
  over->setPosition(480, 500);
  over->setOpacity(0);
  scene_.addChild(over, RunLook::kFlashZ);
  over->runAction(Act::fadeIn(0.5f));
  over->runAction(
      Act::sequence({Act::scaleTo(0.5f, 2), Act::delay(kOverSeconds), Act::removeSelf()}));
}

void RunEnding::offerBonusOrPanel() {
  // A good run is offered the bonus card game three times in ten; it opens the panel itself.
  if (RunSpawner::draw(10) >= 7 && scene_.runScore > kBonusScore) {
    scene_.bonusLayer = OTTLayer::create();
    scene_.bonusLayer->setPosition(0, 0);
    scene_.addChild(scene_.bonusLayer, RunLook::kOverlayZ);
    scene_.bonusLayer->runAction(
        Act::sequence({Act::delay(kOverSeconds),
                       Act::callback([&scene = scene_] { scene.bonusLayer->bonusShow(); })}));
    return;
  }
  scene_.runAction(Act::sequence(
      {Act::delay(kOverSeconds), Act::callback([&scene = scene_] { scene.showGameOver(); })}));
}
