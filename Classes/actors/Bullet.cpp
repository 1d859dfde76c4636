/*
 * Gives shots their shared set-up, flight and removal. die() only marks a shot as spent; the node
 * stays in the tree until a later step calls retireIfSpent(), which detaches it. A subclass must
 * set `document` before makeBody(), and must move the shot itself, since the base step does
 * nothing.
 */
#include "actors/Bullet.h"

#include "actors/HitBox.h"
#include "engine/core/Engine.h"
#include "engine/core/SpriteDocumentCache.h"

bool Bullet::init() {
  if (!Sprite::init()) return false;
  hitSize = {20, 20};
  damage = 1;
  side = 0;
  state = kFlying;
  speed = 100;
  velocity = {0, 0};
  scheduleUpdate();
  return true;
}

void Bullet::update(float) {}

void Bullet::die() {
  state = kSpent;
}

void Bullet::remove() {
  removeFromParent();
}

void Bullet::runState(const std::string& name) {
  engine::Engine::get().documents().playAnimation(body.get(), document, name);
}

bool Bullet::isOverMe(engine::Vec2 point) const {
  return HitBox{position(), hitSize}.overlaps(point);
}

bool Bullet::retireIfSpent() {
  if (state != kSpent) return false;
  // Leaving kSpent first makes the retirement happen once: a further call returns false.
  state = kDetached;
  stopAllActions();
  remove();
  return true;
}

void Bullet::flyByVelocity(float dt) {
  if (retireIfSpent()) return;
  if (state == kFlying) setPosition(x() + velocity.x * dt, y() + velocity.y * dt);
}

void Bullet::makeBody(const char* sheet, const char* sprite, const char* animation) {
  body = engine::Engine::get().documents().createSprite(document, sheet, sprite);
  body->setPosition(0, 0);
  runState(animation);
  addChild(body);
}
