// The staff skill: five charges a run, half a second each, with a larger hit box.

#include <gtest/gtest.h>

#include <string>

#include "actors/Robot.h"
#include "run_fixture.h"
#include "services/AssetCatalog.h"

namespace {

using engine::Key;

// Checks the staff skill by pressing K in a running game and reading the charges, the button, the
// laser sound count and the hero's hit box. A press takes effect at once, while the end of the
// staff needs time, so tests advance the clock to either side of half a second.
class RunSkill : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun();
  }
  void pressSkill() {
    harness.keyDown(Key::K);
    harness.keyUp(Key::K);
  }
};

TEST_F(RunSkill, EachUseSpendsAChargeUntilTheButtonIsDisabledAtZero) {
  for (int left = 4; left >= 0; --left) {
    pressSkill();
    EXPECT_EQ(run->skillCharges, left);
    EXPECT_EQ(run->skillLabel->text(), std::to_string(left));
    // Outlasts the half second; a sooner press would be ignored and spend nothing.
    harness.advance(0.6f);
  }
  EXPECT_FALSE(run->skillButton->isEnabled());
  EXPECT_TRUE(run->skillButton->visible());
  EXPECT_STREQ(run->skillButton->shownPicture(), "disabled");
  EXPECT_EQ(effects(assets::kLaserMp3), 5);

  // A sixth press neither takes the count below zero nor plays the sound.
  pressSkill();
  EXPECT_EQ(run->skillCharges, 0);
  EXPECT_EQ(effects(assets::kLaserMp3), 5);
  EXPECT_FALSE(hero().staffActive);
}

TEST_F(RunSkill, SecondUseWithinTheHalfSecondIsIgnored) {
  pressSkill();
  harness.advance(0.3f);
  pressSkill();
  EXPECT_EQ(run->skillCharges, 4);
  EXPECT_EQ(effects(assets::kLaserMp3), 1);
}

TEST_F(RunSkill, StaffShowsAndWidensTheHitBoxForHalfASecond) {
  pressSkill();
  EXPECT_TRUE(hero().staffActive);
  EXPECT_EQ(hero().staff->opacity(), 255);
  EXPECT_EQ(hero().hitSize, engine::Size(160, 100));
  harness.advance(0.4f);
  EXPECT_TRUE(hero().staffActive);
  // 0.4 + 0.15 = 0.55 s, just past the end.
  harness.advance(0.15f);
  EXPECT_FALSE(hero().staffActive);
  EXPECT_EQ(hero().staff->opacity(), 0);
  EXPECT_EQ(hero().hitSize, engine::Size(60, 60));
}

TEST_F(RunSkill, StaffEndsOnTimeEvenWhenTheHerosActionsAreStopped) {
  pressSkill();
  // An end timed by one of the hero's own actions would be lost here, leaving the wide box on.
  hero().xayda();
  harness.advance(0.55f);
  EXPECT_FALSE(hero().staffActive);
}

// The staff's half second ending inside a transformation leaves the transformation's box: a
// robot 150 px ahead is still rammed.
TEST_F(RunSkill, StaffEndingDuringATransformationKeepsItsBox) {
  // The skill goes first so that its end falls inside the transformation.
  pressSkill();
  run->transformItem->setVisible(true);
  run->transformItem->setPosition(hero().position());
  harness.step();
  ASSERT_TRUE(hero().transformed);
  harness.advance(0.6f);
  ASSERT_FALSE(hero().staffActive);
  // Half of 320 is 160, enough for a robot 150 px ahead; the plain 60 px box reaches only 30.
  EXPECT_EQ(hero().hitSize, engine::Size(320, 200));

  engine::RefPtr<Enemy> robot = Robot::create();
  robot->setPosition(hero().x() + 150, hero().y());
  run->playLayer->addChild(robot, 3);
  run->enemies.push_back(robot);
  // Zero elapsed time checks the hit without moving the robot.
  run->updateEnemies(0);
  EXPECT_LE(robot->hp, 0);
  EXPECT_EQ(effects(assets::kBombMp3), 1);
}

}  // namespace
