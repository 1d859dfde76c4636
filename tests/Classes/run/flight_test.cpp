// The camera keeps the hero at screen x 160; holding jump flies him up to the ceiling, letting
// go drops him back to the ground line.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "run_fixture.h"
#include "services/AssetCatalog.h"

namespace {

using engine::Engine;
using engine::Key;

// Flies the hero over a started run with keys, touches and fixed steps of kDt (a 60th of a
// second), and checks where he is and how fast he moves against motion worked out by hand.
// RunFixture supplies the harness and the run, which SetUp starts before each test. A key call
// takes a step of its own, so it counts as the first step of the motion it begins. Vertical speeds
// are in pixels a second, positive upwards.
constexpr float kDt = Engine::kStep;

class RunFlight : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // A waiting run takes its first key as the start, not as a jump, so Space only flies the hero
    // once this is done.
    startRun();
  }
  float screenX() { return run->playLayer->toWorld(hero().position()).x; }
};

TEST_F(RunFlight, HeroStaysAtScreenX160WhileTheWorldScrolls) {
  // Half a second at each speed gives 150, 250 and 600 px of travel, 1000 px in all; longer
  // distances could carry a tile past its wrap line and spoil the differences below.
  for (float speed : {300.0f, 500.0f, 1200.0f}) {
    hero().speed = speed;
    const float heroBefore = hero().x();
    const float groundBefore = run->background->groundTileB->x();
    const float midBefore = run->background->midTileB->x();
    harness.step(30);
    const float travelled = hero().x() - heroBefore;
    EXPECT_NEAR(travelled, speed * 30 * kDt, 0.1f);
    EXPECT_NEAR(screenX(), 160, 0.01f);
    EXPECT_FLOAT_EQ(run->playLayer->x(), 160 - hero().x());
    // Tile B of each band stays right of its wrap line over these distances.
    EXPECT_NEAR(groundBefore - run->background->groundTileB->x(), travelled, 0.1f);
    // The middle band moves at 1/2.5 of the hero's pace: 60 px for the first 150.
    EXPECT_NEAR(midBefore - run->background->midTileB->x(), travelled / 2.5f, 0.1f);
  }
  EXPECT_FLOAT_EQ(run->background->backdrop->x(), 480);
}

TEST_F(RunFlight, StatusLineNeverScrolls) {
  harness.advance(3);
  EXPECT_EQ(run->hudLayer->position(), engine::Vec2(0, 0));
  EXPECT_EQ(run->scoreLabel->position(), engine::Vec2(444, 596));
}

TEST_F(RunFlight, HoldingJumpRisesFasterUntilFourHundred) {
  harness.keyDown(Key::Space);
  EXPECT_EQ(hero().motionState, Korvath::kRising);
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHeroFly);
  EXPECT_EQ(hero().cloud->opacity(), 255);
  EXPECT_NEAR(hero().verticalSpeed, 800 * kDt, 1e-3f);
  harness.step(14);
  EXPECT_NEAR(hero().verticalSpeed, 800 * 15 * kDt, 1e-2f);
  harness.step(15);
  // 30 steps: the speed first reaches (about) 400 and stays there.
  const float top = hero().verticalSpeed;
  // 30 gains of 13.3 make 400 only up to rounding, so the lower bound yields by 0.01 and the upper
  // one allows a single step's gain past the cap.
  EXPECT_NEAR(top, 400, 800 * kDt);
  EXPECT_GE(top, 400 - 1e-2f);
  harness.step(10);
  EXPECT_FLOAT_EQ(hero().verticalSpeed, top);
}

TEST_F(RunFlight, HeroHoversUnderTheCeiling) {
  harness.keyDown(Key::Space);
  harness.advance(4);
  const float hover = hero().y();
  EXPECT_GT(hover, 560);
  // The climb ends beyond 560 without a snap back to it; 500 / 60 leaves 8.3 px for the last step.
  EXPECT_LT(hover, 560 + 500 * kDt);
  EXPECT_EQ(hero().verticalSpeed, 0);
  harness.advance(1);
  EXPECT_FLOAT_EQ(hero().y(), hover);
}

TEST_F(RunFlight, ReleasingFallsAndLandsOnceWithTheStandSound) {
  harness.keyDown(Key::Space);
  harness.advance(3);
  harness.keyUp(Key::Space);
  EXPECT_EQ(hero().motionState, Korvath::kFalling);
  // The first falling step already turns the motion downward.
  EXPECT_NEAR(hero().verticalSpeed, -400 * kDt, 1e-3f);
  harness.step(29);
  EXPECT_NEAR(hero().verticalSpeed, -400 * 30 * kDt, 1e-2f);
  // 80 falling steps by now: the cap is reached after about 75, some 350 px down from the ceiling,
  // so he is still in the air and the stand sound must not have played.
  harness.step(50);
  // Capped once it first reaches -500.
  EXPECT_LE(hero().verticalSpeed, -500 + 1e-2f);
  EXPECT_GT(hero().verticalSpeed, -500 - 400 * kDt);
  EXPECT_EQ(effects(assets::kStandMp3), 0);

  harness.advance(2);
  EXPECT_EQ(effects(assets::kStandMp3), 1);
  EXPECT_EQ(hero().motionState, Korvath::kRunning);
  EXPECT_EQ(hero().verticalSpeed, 0);
  // Landing does not snap to the line either: he rests below 138 by less than one step at the
  // fastest fall, 8.3 px.
  EXPECT_LT(hero().y(), 138);
  EXPECT_GT(hero().y(), 138 - 500 * kDt);
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHeroRun);
  EXPECT_EQ(hero().cloud->opacity(), 0);
  harness.advance(1);
  EXPECT_EQ(effects(assets::kStandMp3), 1);
}

TEST_F(RunFlight, JumpButtonHeldByAFingerWorksLikeTheKey) {
  harness.touchDown(kJumpPoint, 1);
  harness.advance(1);
  EXPECT_EQ(hero().motionState, Korvath::kRising);
  EXPECT_GT(hero().y(), 200);
  // The enlarged touch area: 140 px off the button's centre still holds it.
  harness.touchUp(kJumpPoint, 1);
  harness.touchDown({160 + 140, 160 + 140}, 2);
  EXPECT_EQ(hero().motionState, Korvath::kRising);
  harness.touchUp({160 + 140, 160 + 140}, 2);
  EXPECT_EQ(hero().motionState, Korvath::kFalling);
}

TEST_F(RunFlight, OneThumbHoldsJumpWhileTheOtherFires) {
  harness.advance(0.5f);
  harness.touchDown(kJumpPoint, 1);
  // A different finger id, so that lifting this one must not let go of jump.
  harness.tap(kAttackPoint, 2);
  harness.step(5);
  EXPECT_EQ(hero().motionState, Korvath::kRising);
  EXPECT_EQ(run->bullets.size(), 1u);
}

TEST_F(RunFlight, PressingJumpWhileFallingRestartsTheRiseFromZero) {
  harness.keyDown(Key::Space);
  harness.advance(1);
  harness.keyUp(Key::Space);
  harness.step(10);
  harness.keyDown(Key::Space);
  EXPECT_EQ(hero().motionState, Korvath::kRising);
  // Eleven falling steps had brought him to about -73; the rise starts at 13.3, not at -73 + 13.3.
  EXPECT_NEAR(hero().verticalSpeed, 800 * kDt, 1e-3f);
}

}  // namespace
