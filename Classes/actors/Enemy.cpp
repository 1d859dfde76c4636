/*
 * Carries the shared set-up, damage, shooting and ways to go down. A hit enters through
 * onAttackWithDamage(), which lowers hp, tints the body, schedules resetColor() and may call the
 * virtual die(). `state` ties the parts together: attackDue() counts only in kActive, so a hurt or
 * dying enemy's timer stands still. Subclasses must set `document` before makeBody() or
 * runState(), which look up sprites and animations in it.
 */
#include "actors/Enemy.h"

#include "actors/BulletTower2.h"
#include "actors/HitBox.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/ParticleEmitter.h"
#include "engine/core/SpriteDocumentCache.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"

namespace {

constexpr float kHurtSeconds = 0.5f;
constexpr engine::Color3B kHurtTint{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Vec2 kMuzzle{-35, 15};
constexpr float kTwoWayRange = 100;
constexpr float kCrashTilt = -10;
constexpr float kCrashTiltSeconds = 0.6f;
constexpr float kCrashSeconds = 0.8f;
constexpr float kCrashDrift = -100;

}  // namespace

bool Enemy::init() {
  if (!Sprite::init()) return false;
  hp = 0;
  contactDamage = 1;
  attackInterval = 0;
  attackTimer = 0;
  hitSize = {60, 60};
  score = 0;
  side = kEnemySide;
  kind = 0;
  state = kActive;
  speed = 0;
  scheduleUpdate();
  return true;
}

void Enemy::update(float) {}

void Enemy::onAttackWithDamage(float damage) {
  // The cast drops the fraction: hp 3 hit for 1.5 leaves 1, and hp 1 hit for 0.5 leaves 0, which
  // is death.
  hp = static_cast<int>(static_cast<float>(hp) - damage);
  if (body) body->setColor(kHurtTint);
  runAction(engine::Act::sequence(
      {engine::Act::delay(kHurtSeconds), engine::Act::callback([this] { resetColor(); })}));
  state = kHurt;
  // Comes last so that the state set by die() replaces kHurt.
  if (hp <= 0) die();
}

void Enemy::go() {}

void Enemy::die() {
  state = kDying;
}

void Enemy::resetColor() {
  stopAllActions();
  if (body) body->setColor(kWhite);
  // With no hp left the state stays as it is, so the end of the flash cannot revive a dying enemy.
  if (hp > 0) state = kActive;
}

void Enemy::runState(const std::string& name) {
  engine::Engine::get().documents().playAnimation(body.get(), document, name);
}

void Enemy::hide() {
  if (body) body->setVisible(false);
}

bool Enemy::isOverMe(engine::Vec2 point) const {
  return HitBox{position(), hitSize}.overlaps(point);
}

bool Enemy::isOverMe(engine::Vec2 point, engine::Size size) const {
  return HitBox{position(), hitSize}.overlaps(point, size);
}

void Enemy::makeBody(const char* sheet, const char* sprite, const char* animation) {
  body = engine::Engine::get().documents().createSprite(document, sheet, sprite);
  body->setPosition(0, 0);
  runState(animation);
  addChild(body);
}

SurviveScene* Enemy::runScene() const {
  return parent() ? dynamic_cast<SurviveScene*>(parent()->parent()) : nullptr;
}

engine::Vec2 Enemy::muzzle() const {
  return position() + kMuzzle;
}

bool Enemy::attackDue(float dt) {
  if (state != kActive) return false;
  attackTimer -= dt;
  if (attackTimer >= 0) return false;
  // The overshoot is dropped: with an interval of 2, a timer at -0.01 restarts at 2, not 1.99.
  // init() leaves the timer at 0, so unless a subclass changes it the first active step is already
  // due.
  attackTimer = attackInterval;
  return true;
}

void Enemy::attackTwoWay(const char* animation, float freeAfter, std::function<void()> free,
                         bool bigShot) {
  auto* run = runScene();
  // With the hero at x 300, the enemy attacks only from x 400 on.
  if (!run || x() < run->hero->x() + kTwoWayRange) return;
  runState(animation);
  runAction(engine::Act::sequence(
      {engine::Act::delay(freeAfter), engine::Act::callback(std::move(free))}));
  engine::RefPtr<BulletTower1> shot;
  if (bigShot)
    shot = BulletTower2::create();
  else
    shot = BulletTower1::create();
  if (!shot) return;
  run->addBullet(shot);
  shot->launchTwoWay(muzzle(), run->hero->position());
}

void Enemy::addSmoke(engine::Vec2 at, float scale) {
  auto smoke = engine::ParticleEmitter::create(assets::kEffectKhoi1Plist);
  if (!smoke) return;
  smoke->setParticlesInWorld(true);
  smoke->setScale(scale);
  smoke->setPosition(at);
  addChild(smoke);
}

void Enemy::burst() {
  // Also cancels a pending resetColor(), which with hp left would set the state back to kActive.
  stopAllActions();
  state = kDying;
  body->removeFromParent();
  GameSound::sharedGameSound()->playEffectSound(assets::kDie1Mp3);
}

void Enemy::crash(float groundY) {
  addSmoke({0, 0});
  body->stopAnimation();
  speed = 0;
  body->runAction(engine::Act::rotateBy(kCrashTiltSeconds, kCrashTilt));
  runAction(engine::Act::moveBy(kCrashSeconds, {kCrashDrift, groundY - y()}));
}
