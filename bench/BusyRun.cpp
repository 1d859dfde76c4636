#include "BusyRun.h"

#include "actors/BulletFire.h"
#include "actors/BulletTower1.h"
#include "actors/EnemyBlock.h"
#include "actors/RoboBig.h"
#include "actors/Robot.h"
#include "actors/RobotBay1.h"
#include "actors/RobotRun1.h"
#include "actors/Satthu.h"
#include "actors/SpaceShip.h"
#include "actors/Vivo.h"
#include "engine/core/ParticleEmitter.h"
#include "services/AssetCatalog.h"

namespace {

// The run scene's own layers for enemies and for shots and the boss.
constexpr int kEnemyZ = 3;
constexpr int kShotZ = 4;

engine::RefPtr<Enemy> enemyOfKind(int kind) {
  switch (kind % 7) {
    case 0:
      return Robot::create();
    case 1:
      return RobotRun1::create();
    case 2:
      return RobotBay1::create();
    case 3:
      return RoboBig::create();
    case 4:
      return EnemyBlock::create();
    case 5:
      return Satthu::create();
    default:
      return SpaceShip::create();
  }
}

}  // namespace

BusyRun::BusyRun(int load) : load_(load) {
  harness_.show(SurviveScene::scene());
  run_ = harness_.find<SurviveScene>();
  harness_.tap({480, 450});  // the first touch starts the run
  const char* plists[] = {assets::kHeroEffectPlist, assets::kXaydaEffectPlist,
                          assets::kRocketDuoiPlist, assets::kEffectKhoi1Plist};
  for (int i = 0; i < kEmitters * load_; ++i) {
    auto emitter = engine::ParticleEmitter::create(plists[i % kEmitters]);
    if (!emitter) continue;
    run_->playLayer->addChild(emitter, kShotZ);
    emitters_.push_back(emitter);
  }
  fill();
  harness_.advance(2);  // the emitters fill up
  fill();
}

void BusyRun::clear() {
  for (const auto& e : run_->enemies) e->removeFromParent();
  for (const auto& b : run_->bullets) b->removeFromParent();
  for (const auto& c : run_->coins) c->removeFromParent();
  run_->enemies.clear();
  run_->bullets.clear();
  run_->coins.clear();
  run_->bossPresent = false;
}

void BusyRun::fill() {
  clear();
  SurviveScene& run = *run_;
  // The field must not end the run while it is measured.
  run.setLife(1000);
  const engine::Vec2 hero = run.hero->position();
  for (int i = 0; i < kEnemies * load_; ++i) {
    auto enemy = enemyOfKind(i);
    enemy->setPosition(hero.x + 300 + static_cast<float>((i * 37) % 600),
                       150 + static_cast<float>((i * 53) % 380));
    enemy->go();
    run.playLayer->addChild(enemy, kEnemyZ);
    run.enemies.push_back(enemy);
  }
  auto boss = Vivo::create();
  boss->setPosition(hero.x + 700, 380);
  run.playLayer->addChild(boss, kShotZ);
  run.enemies.push_back(boss);
  run.bossPresent = true;
  // The hero's shots leave from behind the field and the enemies' from its far end, so that
  // few of them meet within the measured steps.
  for (int i = 0; i < kShots * load_; ++i) {
    const float y = 150 + static_cast<float>((i * 41) % 380);
    if (i % 2 == 0) {
      auto shot = BulletFire::create();
      shot->setPosition(hero.x + 40 + static_cast<float>((i * 29) % 200), y);
      run.addBullet(shot);
    } else {
      auto shot = BulletTower1::create();
      run.addBullet(shot);
      shot->launchTwoWay({hero.x + 560 + static_cast<float>((i * 29) % 220), y}, hero);
    }
  }
  for (int i = 0; i < kCoins * load_; ++i) {
    auto coin = Coin::create();
    coin->setPosition(hero.x + 250 + 60.0f * static_cast<float>(i % 10),
                      SurviveScene::kGroundY + 100.0f * static_cast<float>((i / 10) % 4));
    run.playLayer->addChild(coin, kEnemyZ);
    run.coins.push_back(coin);
  }
  // The emitters stay from fill to fill, so that they run full; they only move along.
  for (size_t i = 0; i < emitters_.size(); ++i)
    emitters_[i]->setPosition(hero.x + 150 + static_cast<float>((i * 97) % 700),
                              200 + static_cast<float>((i * 61) % 300));
}
