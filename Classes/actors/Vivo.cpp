/*
 * Drives a boss whose place is worked out anew from the hero's position on each update once it has
 * engaged. update() finds the hero, calls place() for position and pose, then counts down to
 * attack(). An attack plays its animation and queues go() to return to idle, while the shot flies
 * off by itself. die() changes the state, so update() stops before it touches the released hero.
 */
#include "actors/Vivo.h"

#include "actors/VivoBullet.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/SpriteDocumentCache.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"

namespace {

constexpr Vivo::Look kVivoLook{assets::sheet::kVorozu,
                               assets::sprite::kVivo1,
                               30,
                               1500,
                               assets::anim::kVorozuIdle,
                               assets::anim::kVorozuFly,
                               assets::anim::kVorozuAttack,
                               assets::anim::kVorozuDie};

// A state this low means the boss is dying.
constexpr int kLastDyingState = 3;
constexpr float kEngageRange = 600;
constexpr float kGuardAhead = 600;
constexpr float kGuardHeight = 320;
constexpr float kPinAhead = 80;
constexpr float kPinDrop = 20;
constexpr float kFadeInSeconds = 1;
constexpr float kFirstShotSeconds = 1;
constexpr float kShotInterval = 2;
constexpr float kDieHideSeconds = 0.4f;
constexpr engine::Vec2 kShotOffset{-50, 50};
constexpr float kShotSpeed = -300;
constexpr float kShotFadeSeconds = 0.2f;

}  // namespace

engine::RefPtr<Vivo> Vivo::create() {
  return engine::makeRef<Vivo>();
}

Vivo::Vivo() : Vivo(kVivoLook) {}

bool Vivo::init() {
  if (!Enemy::init()) return false;
  document = assets::kBossPshs;
  makeBody(look_.sheet, look_.sprite, look_.idle);
  kind = kBoss;
  side = kEnemySide;
  state = kActive;
  hitSize = {20, 200};
  hp = look_.hp;
  score = look_.score;
  contactDamage = 1;
  attackTimer = kFirstShotSeconds;
  engaged = false;
  flying = false;
  body->setOpacity(0);
  return true;
}

void Vivo::update(float dt) {
  Enemy::update(dt);
  if (state <= kLastDyingState) return;
  if (!engaged) {
    auto* run = runScene();
    if (!run) return;
    targetHero = run->hero;
    // A hero to the left counts at any distance, and one to the right up to 600: a boss at 5000
    // engages for a hero x below 5600.
    if (targetHero->x() < x() + kEngageRange) {
      engaged = true;
      body->runAction(engine::Act::fadeIn(kFadeInSeconds));
    }
  }
  if (engaged) place();
  attackTimer -= dt;
  // The timer runs on while the hero is transformed and only the shot is skipped, so once he
  // changes back the next one comes within about 2 s.
  if (attackTimer < 0) {
    attackTimer = kShotInterval;
    if (!targetHero->transformed) attack();
  }
}

void Vivo::place() {
  const Korvath& hero = *targetHero;
  if (!hero.transformed) {
    if (flying) {
      flying = false;
      idleStatus();
    }
    setPosition(hero.x() + kGuardAhead, kGuardHeight);
    return;
  }
  // A third of the height of 200, less 20, puts the boss about 47 above the hero's y.
  setPosition(hero.x() + kPinAhead, hero.y() + hitSize.height / 3 - kPinDrop);
  if (!flying) {
    flying = true;
    flyStatus();
  }
}

void Vivo::attack() {
  auto* run = runScene();
  if (!run) return;
  attackStatus();
  const float seconds = engine::Engine::get().documents().duration(document, look_.attack);
  runAction(engine::Act::sequence(
      {engine::Act::delay(seconds), engine::Act::callback([this] { go(); })}));
  const engine::Vec2 aim = targetHero->position();
  auto shot = VivoBullet::create();
  if (!shot) return;
  run->addBullet(shot);
  // Opacity stays on the node it is set on, so the fade goes on the shot's picture.
  shot->body->setOpacity(0);
  shot->body->runAction(engine::Act::fadeIn(kShotFadeSeconds));
  const engine::Vec2 from = position() + kShotOffset;
  shot->setPosition(from);
  shot->velocity.x = kShotSpeed;
  // Level with the hero's x there is no line to aim along; the shot then flies level.
  const float across = aim.x - from.x;
  // Scales the climb or drop to the distance across. From (1000, 370) to a hero at (450, 100),
  // -300 * -270 / -550 is about -147, so both distances are covered in 1.83 s.
  shot->velocity.y = across == 0 ? 0 : kShotSpeed * (aim.y - from.y) / across;
}

void Vivo::go() {
  if (hp > 0) idleStatus();
}

void Vivo::die() {
  state = kDying;
  targetHero = nullptr;
  // Cancels a go() still waiting from an attack, and must come before the hide is queued or it
  // would cancel that as well.
  stopAllActions();
  dieStatus();
  runAction(engine::Act::sequence(
      {engine::Act::delay(kDieHideSeconds), engine::Act::callback([this] { hide(); })}));
}

void Vivo::idleStatus() {
  runState(look_.idle);
}

void Vivo::flyStatus() {
  runState(look_.fly);
}

void Vivo::attackStatus() {
  runState(look_.attack);
}

void Vivo::dieStatus() {
  runState(look_.die);
}
