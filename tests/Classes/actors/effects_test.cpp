// An explosion shows one pass of its animation where it was put, then takes itself off.

#include <gtest/gtest.h>

#include <vector>

#include "actors/Effect.h"
#include "engine/core/SpriteDocumentCache.h"
#include "run_fixture.h"
#include "services/AssetCatalog.h"

namespace {

class EffectFixture : public RunFixture {
 protected:
  // Returns a counted reference, so a test can ask for the parent after the effect has taken
  // itself off the layer.
  engine::RefPtr<Effect> explode(engine::Vec2 at, const char* animation = assets::anim::kExp1) {
    auto effect = Effect::create();
    EXPECT_NE(effect, nullptr);
    EXPECT_TRUE(
        effect->setUpWith(assets::sprite::kEffect21, assets::sheet::kItems, assets::kEnemiesPshs));
    effect->setPosition(at);
    effect->goWithAnimationName(animation);
    run->playLayer->addChild(effect, 4);
    return effect;
  }
  static float exp1Seconds() {
    return engine::Engine::get().documents().duration(assets::kEnemiesPshs, assets::anim::kExp1);
  }
};

TEST_F(EffectFixture, ShowsItsAnimationAtItsPlaceForOnePassThenIsGone) {
  auto effect = explode({400, 300});
  EXPECT_EQ(effect->body->parent(), effect.get());
  EXPECT_EQ(effect->body->position(), engine::Vec2(0, 0));
  EXPECT_EQ(
      effect->body->animation(),
      engine::Engine::get().documents().animation(assets::kEnemiesPshs, assets::anim::kExp1).get());
  // Keeps the next advance above zero; with a shorter animation the test would prove nothing.
  ASSERT_GT(exp1Seconds(), 2 * engine::Engine::kStep);
  // Stops two steps short of the end, where the effect must still be on the layer; the two steps
  // below complete the pass.
  harness.advance(exp1Seconds() - 2 * engine::Engine::kStep);
  EXPECT_EQ(effect->parent(), run->playLayer.get());
  harness.step(2);
  EXPECT_EQ(effect->parent(), nullptr);
}

TEST_F(EffectFixture, AnAnimationOfNoLengthIsGoneAtTheNextStep) {
  // The name is unknown, so there is no pass to wait for, yet the effect is still on the layer
  // until a step runs.
  auto effect = explode({400, 300}, "no-such-animation");
  EXPECT_EQ(effect->parent(), run->playLayer.get());
  harness.step();
  EXPECT_EQ(effect->parent(), nullptr);
}

TEST_F(EffectFixture, TheWaitBeginsWhenTheEffectJoinsTheScreen) {
  auto effect = Effect::create();
  effect->setUpWith(assets::sprite::kEffect21, assets::sheet::kItems, assets::kEnemiesPshs);
  effect->goWithAnimationName(assets::anim::kExp1);
  // This second passes off the screen and must not shorten the pass that starts with addChild.
  harness.advance(1);
  run->playLayer->addChild(effect);
  harness.step();
  EXPECT_EQ(effect->parent(), run->playLayer.get());
  harness.advance(exp1Seconds());
  EXPECT_EQ(effect->parent(), nullptr);
}

TEST_F(EffectFixture, ExplosionsAtOnePointEachGoAtTheirOwnTime) {
  std::vector<engine::RefPtr<Effect>> effects;
  // They join at steps 0, 5 and 10, and the loop ends at step 15. Advancing one pass less 15 steps
  // ends the first, leaving 5 steps to the second and 10 to the third.
  for (int i = 0; i < 3; ++i) {
    effects.push_back(explode({500, 250}));
    harness.step(5);
  }
  // The first has had its pass; the two later ones are still showing.
  harness.advance(exp1Seconds() - 15 * engine::Engine::kStep);
  EXPECT_EQ(effects[0]->parent(), nullptr);
  EXPECT_NE(effects[1]->parent(), nullptr);
  EXPECT_NE(effects[2]->parent(), nullptr);
  harness.step(5);
  EXPECT_EQ(effects[1]->parent(), nullptr);
  EXPECT_NE(effects[2]->parent(), nullptr);
  harness.step(5);
  EXPECT_EQ(effects[2]->parent(), nullptr);
}

}  // namespace
