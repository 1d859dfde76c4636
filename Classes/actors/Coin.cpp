#include "actors/Coin.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "services/AssetCatalog.h"

namespace {

constexpr int kMagnetOdds = 40;
constexpr float kStepX = 10;
constexpr float kStepY = 5;
constexpr float kShareY = 130;

float sign(float v) {
  return static_cast<float>((v > 0) - (v < 0));
}

}  // namespace

engine::RefPtr<Coin> Coin::create() {
  return engine::makeRef<Coin>();
}

bool Coin::init() {
  if (!Enemy::init()) return false;
  coinType = kOrdinary;
  if (engine::Engine::get().random().uniform(kMagnetOdds) == 0) coinType = kMagnet;
  document = assets::kEnemiesPshs;
  if (coinType == kMagnet) {
    auto magnet = engine::Sprite::create(assets::kNamchamPng);
    magnet->setPosition(0, 0);
    addChild(magnet);
  } else {
    makeBody(assets::sheet::kItems, assets::sprite::kCoin0001, assets::anim::kItemCoin);
  }
  kind = kCoin;
  side = kEnemySide;
  state = kActive;
  speed = 0;
  hitSize = {60, 60};
  homing = false;
  return true;
}

void Coin::update(float dt) {
  Enemy::update(dt);
  if (!homing) return;
  const float sx = kStepX * sign(homingTarget.x - x());
  // The share of the height gap shrinks with the target's x, not with the distance to it.
  // A target at x = sx has no share to give.
  const float divisor = homingTarget.x - sx;
  const float share = divisor == 0 ? 0 : (homingTarget.y - y()) * kShareY / divisor;
  const float sy = share + kStepY * sign(homingTarget.y - y());
  // A rule of whole steps: a slowed run takes its share of one each step.
  const float steps = dt / engine::Engine::kStep;
  setPosition(x() + sx * steps, y() + sy * steps);
}

void Coin::die() {
  state = kDying;
}

void Coin::moveTo(engine::Vec2 point) {
  if (point.x == homingTarget.x && point.y == homingTarget.y) return;
  homingTarget = point;
  homing = true;
}
