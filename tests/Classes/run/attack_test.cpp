// The attack button fires the hero's shot, at most once every 0.3 s.

#include <gtest/gtest.h>

#include <vector>

#include "actors/BulletFire.h"
#include "engine/core/Engine.h"
#include "run_fixture.h"
#include "services/AssetCatalog.h"

namespace {

using engine::Engine;
using engine::Key;

// Fires shots through the attack button, its key or a direct call to the run, and follows them in
// the run's bullet list until they are dropped. The fixture starts the run before the test body,
// so the 0.3 s wait between shots is already counting then. Tests that need a shot straight away
// therefore advance 0.5 s first.
class RunAttack : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun();
  }
};

TEST_F(RunAttack, NoShotInTheFirstThreeTenthsOfARun) {
  harness.tap(kAttackPoint);
  EXPECT_TRUE(run->bullets.empty());
  // The wait counts from the start of the run as well as from the last shot, so the second tap is
  // the first that can fire.
  harness.advance(0.3f);
  harness.tap(kAttackPoint);
  EXPECT_EQ(run->bullets.size(), 1u);
}

TEST_F(RunAttack, RapidTappingFiresAtMostOncePerThreeTenths) {
  harness.advance(0.5f);
  std::vector<uint64_t> shotSteps;
  for (int i = 0; i < 90; ++i) {
    // Every shot fired plays "fire.mp3" (shots leaving the screen are dropped from the list).
    const int before = effects(assets::kFireMp3);
    harness.tap(kAttackPoint);
    if (effects(assets::kFireMp3) > before) shotSteps.push_back(harness.engine().stepCount());
  }
  // 90 taps of two steps each: three seconds.
  ASSERT_GE(shotSteps.size(), 9u);
  // Three seconds hold ten waits of 0.3 s; one shot either way is allowed for where the first tap
  // falls.
  EXPECT_LE(shotSteps.size(), 11u);
  // At 60 steps a second 0.3 s is 18 steps. The small margin absorbs float rounding, while a gap
  // of 17 steps, about 0.283 s, still fails.
  for (size_t i = 1; i < shotSteps.size(); ++i)
    EXPECT_GE(static_cast<float>(shotSteps[i] - shotSteps[i - 1]) * Engine::kStep, 0.3f - 1e-4f);
}

TEST_F(RunAttack, HoldingTheButtonFiresOnlyOnRelease) {
  harness.advance(0.5f);
  harness.keyDown(Key::J);
  harness.advance(2);
  EXPECT_TRUE(run->bullets.empty());
  harness.keyUp(Key::J);
  EXPECT_EQ(run->bullets.size(), 1u);
  harness.keyDown(Key::Enter);
  harness.keyUp(Key::Enter);
  EXPECT_EQ(run->bullets.size(), 1u);
}

TEST_F(RunAttack, ShotFliesLevelAtTwelveHundredFromBesideTheHero) {
  // Jumping first puts the hero in the air, so a shot that followed the hero's height afterwards
  // would miss the level check at the end.
  hero().jump();
  harness.advance(0.5f);
  const engine::Vec2 from = hero().position();
  // Called directly so that no step passes between reading the hero's position and checking where
  // the shot starts.
  run->heroAttack();
  ASSERT_EQ(run->bullets.size(), 1u);
  auto* shot = dynamic_cast<BulletFire*>(run->bullets.front().get());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->position(), from + engine::Vec2(2, 2));
  EXPECT_EQ(shot->parent(), run->playLayer.get());
  EXPECT_EQ(shot->zOrder(), 4);
  EXPECT_EQ(shot->side, Bullet::kHeroSide);
  EXPECT_EQ(shot->damage, 1);
  EXPECT_EQ(shot->hitSize, engine::Size(40, 40));
  EXPECT_FLOAT_EQ(shot->body->scale(), 2);
  // 30 steps are half a second, and 1200 px/s over that time gives 600 px.
  harness.step(30);
  EXPECT_NEAR(shot->x() - from.x - 2, 600, 0.1f);
  EXPECT_FLOAT_EQ(shot->y(), from.y + 2);
}

TEST_F(RunAttack, AttackPoseTintsTheBodyForThreeTenths) {
  harness.advance(0.5f);
  harness.tap(kAttackPoint);
  EXPECT_EQ(hero().body->color(), (engine::Color3B{255, 100, 100}));
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHerorunAttack);
  harness.advance(0.3f);
  EXPECT_EQ(hero().body->color(), (engine::Color3B{255, 255, 255}));
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHeroRun);
}

TEST_F(RunAttack, SpentShotDetachesOnItsNextStep) {
  harness.advance(0.5f);
  run->heroAttack();
  // This copy of the counted pointer keeps the shot alive for the checks after it has detached.
  auto shot = run->bullets.front();
  shot->die();
  EXPECT_EQ(shot->state, Bullet::kSpent);
  const float x = shot->x();
  harness.step();
  EXPECT_EQ(shot->state, Bullet::kDetached);
  EXPECT_EQ(shot->parent(), nullptr);
  // The step that detaches a spent shot does not move it any further.
  EXPECT_FLOAT_EQ(shot->x(), x);
}

TEST_F(RunAttack, ShotBoxCountsItsEdgesAsInside) {
  harness.advance(0.5f);
  run->heroAttack();
  const Bullet& shot = *run->bullets.front();
  const engine::Vec2 c = shot.position();
  struct Case {
    engine::Vec2 offset;
    bool inside;
  };
  // The box is 40 by 40 around the shot's position, so 20 on either axis lies on the edge and 20.5
  // is outside.
  for (const Case& k : {Case{{20, 20}, true}, Case{{-20, -20}, true}, Case{{20.5f, 0}, false},
                        Case{{0, -20.5f}, false}})
    EXPECT_EQ(shot.isOverMe(c + k.offset), k.inside) << k.offset.x << "," << k.offset.y;
}

TEST_F(RunAttack, ShotIsDroppedOnceItIsEightHundredAheadOfTheHero) {
  harness.advance(0.5f);
  run->heroAttack();
  ASSERT_EQ(run->bullets.size(), 1u);
  engine::RefPtr<Bullet> shot = run->bullets.front();
  // The shot gains 900 px/s on the hero (1200 against 300).
  while (shot->x() - hero().x() <= 800 && harness.engine().stepCount() < 1000) {
    EXPECT_EQ(run->bullets.size(), 1u);
    harness.step();
  }
  // The shot may still be listed on the step that carries it past 800, so one more step is given
  // before it must be gone.
  harness.step();
  EXPECT_TRUE(run->bullets.empty());
  EXPECT_EQ(shot->parent(), nullptr);
}

}  // namespace
