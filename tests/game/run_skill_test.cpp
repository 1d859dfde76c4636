// The staff skill: five charges a run, half a second each, with a larger hit box.

#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"
#include "services/AssetCatalog.h"

namespace {

using engine::Key;

class RunSkill : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun();
  }
  // Each key event runs one step, so a press takes two steps: one with the key down, one with it
  // up.
  void pressSkill() {
    harness.keyDown(Key::K);
    harness.keyUp(Key::K);
  }
};

TEST_F(RunSkill, EachUseSpendsAChargeUntilTheButtonIsDisabledAtZero) {
  // Five rounds, with left going 4, 3, 2, 1, 0, so the label is also checked at "0".
  for (int left = 4; left >= 0; --left) {
    pressSkill();
    EXPECT_EQ(run->skillCharges, left);
    EXPECT_EQ(run->skillLabel->text(), std::to_string(left));
    // Outlasts the half second of the skill; a shorter wait would have the next press ignored.
    harness.advance(0.6f);
  }
  EXPECT_FALSE(run->skillButton->isEnabled());
  EXPECT_TRUE(run->skillButton->visible());
  EXPECT_STREQ(run->skillButton->shownPicture(), "disabled");
  EXPECT_EQ(effects(assets::kLaserMp3), 5);

  // A sixth press with no charges left must change nothing: no negative count, no sixth sound, no
  // staff.
  pressSkill();
  EXPECT_EQ(run->skillCharges, 0);
  EXPECT_EQ(effects(assets::kLaserMp3), 5);
  EXPECT_FALSE(hero().staffActive);
}

TEST_F(RunSkill, SecondUseWithinTheHalfSecondIsIgnored) {
  pressSkill();
  // 18 steps, still inside the 30 that the skill lasts.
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
  // 24 + 9 = 33 steps since the press, just past the 30 of half a second.
  harness.advance(0.15f);
  EXPECT_FALSE(hero().staffActive);
  EXPECT_EQ(hero().staff->opacity(), 0);
  EXPECT_EQ(hero().hitSize, engine::Size(60, 60));
}

TEST_F(RunSkill, StaffEndsOnTimeEvenWhenTheHerosActionsAreStopped) {
  pressSkill();
  hero().xayda();
  harness.advance(0.55f);
  EXPECT_FALSE(hero().staffActive);
}

}  // namespace
