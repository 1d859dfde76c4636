/*
 * Starts the hopping flight in go() and lets each step of an armed flyer call attack() when its
 * timer is due.
 */
#include "actors/HoppingFlyer.h"

#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {

constexpr float kFlightDistance = 2000;
constexpr int kFlightHops = 4;
constexpr float kHopHeight = 50;
constexpr int kHopHeightSpread = 30;

}  // namespace

void HoppingFlyer::update(float dt) {
  Enemy::update(dt);
  if (armed && attackDue(dt)) attack();
}

void HoppingFlyer::go() {
  const float height =
      kHopHeight + static_cast<float>(engine::Engine::get().random().uniform(kHopHeightSpread));
  // Distance over speed gives the duration: 5 s at 400. `speed` must therefore be set, and not
  // zero, before go().
  runAction(engine::Act::jumpBy(-kFlightDistance / static_cast<float>(speed), {-kFlightDistance, 0},
                                height, kFlightHops));
}
