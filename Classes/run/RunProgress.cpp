/*
 * Moves a run forward frame by frame. start() sets the scene running and notes the hero's x, from
 * which step() measures spawning and distance. Each step first spawns by the ground covered in the
 * frame before, then moves hero, background and camera, and only then sweeps for collisions, so
 * that hits are judged at the hero's new position. The score milestones and the new best share one
 * marker line.
 */
#include "run/RunProgress.h"

#include <string>

#include "engine/core/Act.h"
#include "run/RunHud.h"
#include "run/RunLook.h"
#include "run/RunWaves.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/HostActivity.h"

using engine::Act;

namespace {

constexpr float kSpawnEvery = 360;
constexpr float kDistanceInterval = 0.1f;
constexpr int kMilestone = 2000;
constexpr float kMarkerAhead = 1000;
constexpr float kBestBannerFloor = 100;

}  // namespace

void RunProgress::start() {
  scene_.playState = SurviveScene::kRunning;
  scene_.hero->setState(assets::anim::kHeroRun);
  scene_.startX = scene_.hero->x();
  scene_.previousHeroX = scene_.startX;
  // showWave stops the label's running actions, the waiting blink among them, so it has to come
  // before the new move and fade.
  RunWaves(scene_).showWave(RunLook::kYellow);
  scene_.waveLabel->runAction(Act::spawn({Act::moveBy(0.5f, {0, 50}), Act::fadeOut(2)}));
  GameSound::sharedGameSound()->playEffectSound(assets::kStartMp3);
  RunHud::showButton(*scene_.attackButton, true);
  RunHud::showButton(*scene_.jumpButton, true);
  RunHud::showButton(*scene_.skillButton, true);
  HostActivity::keepScreenOn(true);
}

void RunProgress::step(float dt) {
  Korvath& hero = *scene_.hero;
  scene_.spawnDistance += hero.x() - scene_.previousHeroX;
  if (scene_.spawnDistance > kSpawnEvery) {
    // What lies past 360 is dropped: at 372 the next stretch still starts from 0. Each stretch is
    // worth one point.
    scene_.spawnDistance = 0;
    scene_.genRobot();
    scene_.genCoin();
    scene_.genEnemy();
    scene_.updateScore(1);
  }
  // Taken before the hero moves, so that the next frame's difference and the background scroll
  // below both measure this frame's move.
  scene_.previousHeroX = hero.x();
  if (scene_.playState != SurviveScene::kRunning) return;

  const bool held = scene_.jumpButton->isHeld();
  if (held && hero.motionState != Korvath::kRising)
    hero.jump();
  else if (!held && hero.motionState == Korvath::kRising)
    hero.down();
  scene_.shotTimer += dt;
  // A held attack fires again as soon as the shot interval allows.
  if (scene_.holdToFire && scene_.attackButton->isHeld()) scene_.heroAttack();
  scene_.background->update(dt);
  hero.update(dt);
  scene_.background->updatePos(scene_.previousHeroX - hero.x());
  scene_.updateCamera(dt);

  scene_.distanceTimer += dt;
  if (scene_.distanceTimer > kDistanceInterval) {
    scene_.distanceTimer = 0;
    scene_.distance = (hero.x() - scene_.startX) / 10;
    // Dusk comes over the last tenth of every 10000 px.
    if (static_cast<int>(scene_.distance) % 1000 > 900) scene_.background->changeBG();
  }

  scene_.updateBullet(dt);
  scene_.updateEnemies(dt);
  scene_.updateCoins(dt);
  scene_.updateBlood(dt);
  scene_.updateItem(dt);
  checkMilestone();
  checkBestScore();
  scene_.updateRocket();
}

void RunProgress::checkMilestone() {
  // The index starts at 1: a score of 2001 shows SCORE: 2000, and the next goal becomes 4000.
  const int milestone = kMilestone * scene_.milestoneIndex;
  if (scene_.runScore <= milestone) return;
  scene_.markerLabel->setText("SCORE: " + std::to_string(milestone));
  moveMarkerAhead();
  ++scene_.milestoneIndex;
}

void RunProgress::checkBestScore() {
  if (!(scene_.bestScore < static_cast<float>(scene_.runScore)) || scene_.bestShown ||
      !(scene_.bestScore > kBestBannerFloor))
    return;
  // bestScore isn't raised here, so the score test above goes on holding; this flag is what keeps
  // the banner to one showing.
  scene_.bestShown = true;
  scene_.bestBanner->runAction(
      Act::sequence({Act::fadeIn(0.5f), Act::delay(1.5f), Act::fadeOut(0.5f)}));
  scene_.markerLabel->setText("BEST SCORE");
  moveMarkerAhead();
}

void RunProgress::moveMarkerAhead() {
  scene_.markerLine->setPosition(scene_.hero->x() + kMarkerAhead, scene_.markerLine->y());
}
