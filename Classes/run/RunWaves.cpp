#include "run/RunWaves.h"

#include <string>

#include "engine/core/Act.h"
#include "run/RunHud.h"
#include "run/RunLook.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"

using engine::Act;

namespace {

constexpr float kMaxRunSpeed = 500;

}  // namespace

void RunWaves::setKill(int count) {
  scene_.kills = count;
  // A kill in the frame whose hit ended the run still counts, but brings nothing onto the
  // finished field.
  if (scene_.playState == SurviveScene::kRunning) {
    if (count % (5 * scene_.level + 30) == 0) scene_.genBoss();
    if (count % 8 == 0) scene_.genBlood();
    if (count % 12 == 0) scene_.genItem();
  }
  if (scene_.runSpeed < kMaxRunSpeed) {
    scene_.runSpeed += 1;
    // A transformed hero gets the gain when the transformation ends.
    if (!scene_.hero->transformed) scene_.hero->speed = scene_.runSpeed;
  }
}

void RunWaves::setLevel(int value) {
  scene_.level = value;
  GameSound::sharedGameSound()->playEffectSound(assets::kClearwaveMp3);
  RunHud::showNumber(*scene_.levelLabel, scene_.level);
  showWave(RunLook::kRed);
  scene_.waveLabel->runAction(Act::sequence({Act::moveBy(0.8f, {0, 100}), Act::fadeOut(2)}));
}

void RunWaves::showWave(engine::Color3B color) {
  engine::BitmapLabel& wave = *scene_.waveLabel;
  wave.setText("WAVE " + std::to_string(scene_.level));
  wave.setColor(color);
  wave.setPosition(480, 320);
  wave.setScale(2);
  wave.stopAllActions();
}
