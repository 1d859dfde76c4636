#pragma once
// A waiting Vivo-stage run (the hero stands still) into whose play layer the tests put
// enemies of their own, outside the scene's enemy list, so that only the enemy itself acts.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "actors/Enemy.h"
#include "engine/core/Engine.h"
#include "engine/core/ParticleEmitter.h"
#include "engine/core/Random.h"
#include "run_fixture.h"

class EnemyFixture : public RunFixture {
 protected:
  // Creates a T with the given random draws, puts it `ahead` px ahead of the hero at height
  // `y`, adds it to the play layer and, when asked, starts its entrance.
  template <class T>
  T* spawn(float ahead, float y, const std::deque<uint32_t>& draws = {}, bool go = true) {
    harness.engine().random().script(draws);
    auto enemy = T::create();
    EXPECT_NE(enemy, nullptr);
    if (!enemy) return nullptr;
    enemy->setPosition(hero().x() + ahead, y);
    if (go) enemy->go();
    // Every scripted draw was taken, in order.
    EXPECT_EQ(harness.engine().random().scriptedLeft(), 0u);
    run->playLayer->addChild(enemy);
    return enemy.get();
  }
  static bool hasSmoke(const Enemy& enemy) {
    for (const auto& child : enemy.children())
      if (dynamic_cast<engine::ParticleEmitter*>(child.get())) return true;
    return false;
  }
  static bool bodyAttached(const Enemy& enemy) { return enemy.body->parent() == &enemy; }
};
