#include "actors/Enemy.h"

#include "actors/HitBox.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/SpriteDocumentCache.h"

namespace {

constexpr float kHurtSeconds = 0.5f;
constexpr engine::Color3B kHurtTint{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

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
  hp = static_cast<int>(static_cast<float>(hp) - damage);
  if (body) body->setColor(kHurtTint);
  runAction(engine::Act::sequence(
      {engine::Act::delay(kHurtSeconds), engine::Act::callback([this] { resetColor(); })}));
  state = kHurt;
  if (hp <= 0) die();
}

void Enemy::go() {}

void Enemy::die() {
  state = kDying;
}

void Enemy::resetColor() {
  stopAllActions();
  if (body) body->setColor(kWhite);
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
