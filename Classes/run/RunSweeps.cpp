/*
 * Settles the contacts of a frame: shots, enemies, coins, pickups and the rocket against the hero,
 * and shots against enemies and each other. The lists change while they are walked, through
 * removals and through a boss that a kill can bring, so the loops go by index and hold the current
 * object in a RefPtr. Damage, lives and deaths go through the scene to its outcome helper. A
 * transformed hero is passed over by shots and the rocket, but still meets enemies and coins.
 */
#include "run/RunSweeps.h"

#include "engine/core/Act.h"
#include "menus/ShopHelper.h"
#include "run/FieldEffects.h"
#include "run/RunHud.h"
#include "run/RunLook.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/GentleFlashes.h"
#include "services/SaveKeys.h"

using engine::Act;
using engine::RefPtr;

namespace {

// Shots further than this ahead of or behind the hero are off the screen.
constexpr float kShotAhead = 800;
constexpr float kShotBehind = 200;
constexpr float kEnemyBehind = 1000;
constexpr float kCoinBehind = 300;
constexpr int kRocketDamage = 10;
constexpr float kTransformSeconds = 12;

GameSound& sound() {
  return *GameSound::sharedGameSound();
}

}  // namespace

// Erasing moves every later shot down one place, so a caller that goes on walking the list must
// not advance its index as well.
void RunSweeps::removeBullet(size_t index) {
  auto& bullets = scene_.bullets;
  bullets[index]->removeFromParent();
  bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(index));
}

bool RunSweeps::clashShots(size_t& index) {
  const auto& bullets = scene_.bullets;
  const RefPtr<Bullet> b = bullets[index];
  bool clashed = false;
  for (size_t j = 0; j < bullets.size();) {
    const Bullet& o = *bullets[j];
    if (j == index || o.side == b->side || !b->isOverMe(o.position())) {
      ++j;
      continue;
    }
    clashed = true;
    FieldEffects(scene_).explodeAt(b->position());
    sound().playEffectSound(assets::kStandMp3);
    removeBullet(j);
    // With index 3 and shot 1 removed, the current shot now sits at 2; j stays, since the next
    // shot has moved into its place.
    if (j < index) --index;
  }
  return clashed;
}

void RunSweeps::updateBullet() {
  const Korvath& hero = *scene_.hero;
  for (size_t i = 0; i < scene_.bullets.size();) {
    const RefPtr<Bullet> b = scene_.bullets[i];
    bool remove = false;
    if (!hero.transformed && hero.isOverMe(b->position(), b->hitSize) &&
        b->side == Bullet::kEnemySide) {
      FieldEffects(scene_).explodeAt(b->position());
      sound().playEffectSound(assets::kStandMp3);
      remove = true;
      scene_.heroOnDamage(static_cast<float>(b->damage));
    }
    // Runs even after a hit on the hero, so one shot can do both. It may lower i, which then still
    // points at this shot for the single removal below.
    if (clashShots(i)) remove = true;
    const float x = hero.x();
    if (b->x() > x + kShotAhead || b->x() < x - kShotBehind) remove = true;
    if (remove)
      removeBullet(i);
    else
      ++i;
  }
}

void RunSweeps::touchEnemy(Enemy& e) {
  sound().playEffectSound(assets::kBombMp3);
  if (e.kind == Enemy::kBlock) {
    e.die();
  } else {
    // Contact hurts both sides. A kill here goes to enemyDie without the setKill call that
    // shootEnemy makes.
    e.onAttackWithDamage(static_cast<float>(scene_.hero->touchDamage));
    if (e.hp <= 0) scene_.enemyDie(e);
  }
  FieldEffects(scene_).explodeAt(e.position());
  scene_.heroOnDamage(static_cast<float>(e.contactDamage));
}

bool RunSweeps::shootEnemy(Enemy& e) {
  const auto& bullets = scene_.bullets;
  for (size_t j = 0; j < bullets.size(); ++j) {
    const RefPtr<Bullet> b = bullets[j];
    // Shots far ahead are still off the screen.
    if (b->x() - kShotAhead > scene_.hero->x()) continue;
    if (!e.isOverMe(b->position(), b->hitSize) || e.side == b->side || e.state != Enemy::kActive)
      continue;
    // b keeps the shot alive for its damage below. Erasing inside the loop works because both
    // paths return soon after: an enemy takes at most one shot per call.
    removeBullet(j);
    FieldEffects(scene_).explodeAt(e.position());
    sound().playEffectSound(assets::kStandMp3);
    e.onAttackWithDamage(static_cast<float>(b->damage));
    if (e.hp > 0) return false;
    // Counted before the caller's enemyDie. At level 1 every 35th kill can make setKill add a
    // boss, which may reallocate the enemy list that updateEnemies is walking.
    scene_.setKill(scene_.kills + 1);
    return true;
  }
  return false;
}

void RunSweeps::updateEnemies() {
  auto& enemies = scene_.enemies;
  const Korvath& hero = *scene_.hero;
  for (size_t i = 0; i < enemies.size();) {
    const RefPtr<Enemy> e = enemies[i];
    // Contact comes first: an active enemy touching the hero isn't tested against the shots in
    // that frame.
    if (hero.isOverMe(e->position(), e->hitSize) && e->state == Enemy::kActive) {
      touchEnemy(*e);
    } else if (e->kind != Enemy::kBlock && shootEnemy(*e)) {
      // It stays on the field to play its death.
      scene_.enemyDie(*e);
    } else if (e->x() < hero.x() - kEnemyBehind) {
      e->removeFromParent();
      enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void RunSweeps::updateCoins() {
  auto& coins = scene_.coins;
  Korvath& hero = *scene_.hero;
  for (size_t i = 0; i < coins.size();) {
    const RefPtr<Coin> c = coins[i];
    const bool ordinary = c->coinType == Coin::kOrdinary;
    bool remove = false;
    // The magnet draws every ordinary coin in the list, however far away; other types are left
    // alone.
    if (hero.magnetState == Korvath::kMagnetOn && ordinary) c->moveTo(hero.position());
    // A point test: the hero's bigger boxes do not help with coins.
    if (c->isOverMe(hero.position()) && c->state == Enemy::kActive) {
      remove = true;
      scene_.addCoinEffect(hero.position());
      if (ordinary) {
        scene_.coinCount = SaveKeys::countUp(scene_.coinCount, 1);
        RunHud::showNumber(*scene_.coinLabel, scene_.coinCount);
      } else {
        hero.heroAddonNamCham();
      }
      sound().playEffectSound(assets::kTangmauMp3);
    }
    if (c->x() < hero.x() - kCoinBehind) remove = true;
    if (!remove) {
      ++i;
      continue;
    }
    c->die();
    coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
    c->removeFromParent();
  }
}

void RunSweeps::updateBlood() {
  // A hit earlier in this frame may have ended the run: nothing gives the dead hero a life.
  if (scene_.playState != SurviveScene::kRunning) return;
  auto& bloods = scene_.bloods;
  for (size_t i = 0; i < bloods.size();) {
    const RefPtr<Blood> h = bloods[i];
    if (!scene_.hero->isOverMe(h->position(), SurviveScene::kPickupBox)) {
      ++i;
      continue;
    }
    // Off the list first; h keeps the pickup alive for its position in the popup and for
    // removeFromParent.
    bloods.erase(bloods.begin() + static_cast<std::ptrdiff_t>(i));
    // At full lives the pickup is used up with nothing to show.
    if (scene_.lives < ShopHelper::shareShopHelper()->getHeroLifeLevel()) {
      scene_.setLife(scene_.lives + 1);
      sound().playEffectSound(assets::kButtonMp3);
      FieldEffects(scene_).popUp("+1", assets::kHobo32Fnt, h->position(), 0.5f, RunLook::kRed, 2);
    }
    h->removeFromParent();
  }
}

void RunSweeps::updateItem() {
  Korvath& hero = *scene_.hero;
  engine::Sprite& item = *scene_.transformItem;
  if (hero.transformed || !item.visible() ||
      !hero.isOverMe(item.position(), SurviveScene::kPickupBox))
    return;
  // Hidden counts as taken, so the test above can't pass again until genItem shows the pickup.
  item.setVisible(false);
  hero.xayda();
  scene_.runAction(Act::sequence(
      {Act::delay(kTransformSeconds), Act::callback([&scene = scene_] { scene.free(); })}));
  RunHud::hideButton(*scene_.attackButton);
  RunHud::hideButton(*scene_.skillButton);
}

void RunSweeps::updateRocket() {
  Korvath& hero = *scene_.hero;
  engine::Sprite& rocket = *scene_.rocket;
  if (!rocket.visible() || hero.transformed ||
      !hero.isOverMe(rocket.position(), SurviveScene::kRocketBox))
    return;
  hero.runAction(GentleFlashes::blink(1, 3));
  FieldEffects(scene_).explodeAt(rocket.position());
  scene_.heroOnDamage(kRocketDamage);
  rocket.stopAllActions();
  // Hiding keeps this rocket from hitting again in the next frame. Its x stays, so genEnemy still
  // waits until the hero is 400 px past it.
  rocket.setVisible(false);
}
