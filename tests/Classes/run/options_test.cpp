// The options a player sets on the options screen, then plays with: the game speed (the whole
// run slower, its menus not, a mark while it is below full speed), swapped hands, hold to fire
// and the vibration switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HostBridge.h"
#include "harness/Harness.h"
#include "menus/OptionsScene.h"
#include "overlays/PauseMenu.h"
#include "run/SurviveScene.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"

namespace {

using engine::Key;
using engine::Vec2;

constexpr Vec2 kOpenField{480, 450};

class RunOptions : public testing::Test {
 protected:
  void SetUp() override { GameSound::sharedGameSound()->enable(); }
  // The options screen, tapped at each point in turn, as a player sets it.
  void setOptions(const std::vector<Vec2>& taps) {
    harness.show(OptionsScene::scene());
    harness.step();
    for (Vec2 at : taps) harness.tap(at);
  }
  void slowTo(int percent) {
    std::vector<Vec2> taps((100 - percent) / 10, ButtonLayout::kOptionsSpeed);
    setOptions(taps);
  }
  SurviveScene& openRun() {
    harness.show(SurviveScene::scene());
    harness.step();
    run = harness.find<SurviveScene>();
    return *run;
  }
  SurviveScene& startRun() {
    openRun();
    harness.tap(kOpenField);
    return *run;
  }
  int shots() { return harness.audio().count("effect", "fire.mp3"); }

  harness::Harness harness;
  SurviveScene* run = nullptr;
};

struct SpeedCase {
  int percent;
  bool marked;
};

class GameSpeed : public RunOptions, public testing::WithParamInterface<SpeedCase> {};

TEST_P(GameSpeed, TheWholeRunLivesAtItsShareOfTime) {
  const SpeedCase& c = GetParam();
  slowTo(c.percent);
  SurviveScene& r = startRun();
  const float share = static_cast<float>(c.percent) / 100;
  const float x0 = r.hero->x();
  harness.advance(2);
  // The hero runs at 300 px/s of the run's time.
  EXPECT_NEAR(r.hero->x() - x0, 600 * share, 6);
  // A scheduled callback: the staff's half second.
  r.onSkillGay();
  harness.advance(0.5f / share - 0.05f);
  EXPECT_TRUE(r.hero->staffActive);
  harness.advance(0.1f);
  EXPECT_FALSE(r.hero->staffActive);
  // Actions: the hurt blink's second.
  r.heroOnDamage(0);
  harness.advance(1 / share - 0.05f);
  EXPECT_GT(r.hero->runningActionCount(), 0);
  harness.advance(0.1f);
  EXPECT_TRUE(r.hero->visible()) << "the blink has ended and left him shown";

  ASSERT_EQ(r.speedMark != nullptr, c.marked);
  if (c.marked) {
    auto* label = harness.findIn<engine::BitmapLabel>(r.speedMark.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), std::to_string(c.percent) + "%");
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, GameSpeed,
                         testing::Values(SpeedCase{100, false}, SpeedCase{90, true},
                                         SpeedCase{70, true}, SpeedCase{60, true}),
                         [](const auto& info) { return std::to_string(info.param.percent); });

TEST_F(RunOptions, ThePauseMenuAndTheResultPanelKeepTheirSpeed) {
  slowTo(60);
  SurviveScene& r = startRun();
  harness.advance(0.5f);
  harness.tap(ButtonLayout::kPause);
  auto* pause = harness.find<PauseMenu>();
  ASSERT_NE(pause, nullptr);
  EXPECT_FLOAT_EQ(pause->timeScale(), 1);
  harness.back();
  r.setLife(0);
  // "GAME OVER" shows for three seconds of the run's time, then the panel grows in over half
  // a second of its own.
  harness.advance(3 / 0.6f + 0.05f);
  engine::Node* panel = nullptr;
  for (const auto& child : r.children())
    if (child->zOrder() == 999 && child.get() != r.hudLayer.get()) panel = child.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->timeScale(), 1);
  harness.advance(0.5f);
  EXPECT_FLOAT_EQ(panel->scale(), 1) << "grown in in half a second";
}

TEST_F(RunOptions, SwappedHandsPutJumpOnTheRightAndAttackOnTheLeft) {
  setOptions({ButtonLayout::kOptionsHands});
  SurviveScene& r = startRun();
  harness.advance(0.3f);
  harness.touchDown(ButtonLayout::kJumpSwapped, 1);
  harness.advance(0.5f);
  EXPECT_GT(r.hero->y(), SurviveScene::kGroundY + 20) << "the right thumb flies";
  harness.touchUp(ButtonLayout::kJumpSwapped, 1);
  harness.tap(ButtonLayout::kAttackSwapped, 2);
  EXPECT_EQ(shots(), 1) << "the left thumb fires";
  harness.advance(0.4f);
  harness.tap(ButtonLayout::kSkillSwapped, 2);
  EXPECT_EQ(r.skillCharges, 4) << "and swings the staff";
  harness.advance(1);
  harness.tap(ButtonLayout::kAttack, 2);
  harness.touchDown(ButtonLayout::kJump, 1);
  harness.advance(0.5f);
  EXPECT_EQ(shots(), 1) << "the old places do nothing";
  EXPECT_LT(r.hero->y(), SurviveScene::kGroundY + 5);
}

// How a player holds attack down, and for how long it is held.
struct HoldCase {
  const char* name;
  bool holdToFire;
  enum class By { Finger, KeyJ, KeyEnter, Pad } by;
  int shotsHeld;  // fired while it is held for two seconds
};

class HoldToFire : public RunOptions, public testing::WithParamInterface<HoldCase> {
 protected:
  void hold(HoldCase::By by, bool down) {
    using By = HoldCase::By;
    switch (by) {
      case By::Finger:
        down ? harness.touchDown(ButtonLayout::kAttack, 3)
             : harness.touchUp(ButtonLayout::kAttack, 3);
        break;
      case By::KeyJ:
        down ? harness.keyboardDown("j") : harness.keyboardUp("j");
        break;
      case By::KeyEnter:
        down ? harness.keyboardDown("return") : harness.keyboardUp("return");
        break;
      case By::Pad:  // the pad's west button and its trigger send the attack key itself
        down ? harness.keyDown(Key::J) : harness.keyUp(Key::J);
        break;
    }
  }
};

TEST_P(HoldToFire, AHeldAttackFiresAtTheShotIntervalOnlyWhenAsked) {
  const HoldCase& c = GetParam();
  if (c.holdToFire) setOptions({ButtonLayout::kOptionsHoldFire});
  startRun();
  harness.advance(0.5f);
  hold(c.by, true);
  harness.advance(2);
  EXPECT_EQ(shots(), c.shotsHeld);
  hold(c.by, false);
  EXPECT_LE(shots(), c.shotsHeld + 1) << "the release fires at most once more";
}

// The shot interval is 0.3 s: a shot every 19 steps, 7 in the first two seconds' 121 steps.
INSTANTIATE_TEST_SUITE_P(Ways, HoldToFire,
                         testing::Values(HoldCase{"finger_off", false, HoldCase::By::Finger, 0},
                                         HoldCase{"key_off", false, HoldCase::By::KeyJ, 0},
                                         HoldCase{"finger_on", true, HoldCase::By::Finger, 7},
                                         HoldCase{"j_on", true, HoldCase::By::KeyJ, 7},
                                         HoldCase{"enter_on", true, HoldCase::By::KeyEnter, 7},
                                         HoldCase{"pad_on", true, HoldCase::By::Pad, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunOptions, HoldToFireStillWaitsOutTheTransformation) {
  setOptions({ButtonLayout::kOptionsHoldFire});
  SurviveScene& r = startRun();
  harness.advance(0.5f);
  r.transformItem->setVisible(true);
  r.transformItem->setPosition(r.hero->position());
  harness.step();
  ASSERT_TRUE(r.hero->transformed);
  harness.keyboardDown("j");
  harness.advance(2);
  EXPECT_EQ(shots(), 0);
  harness.keyboardUp("j");
}

TEST_F(RunOptions, WithVibrationOffALostLifeBuzzesNothing) {
  const auto buzzes = [this] { return harness.engine().host().count("vibrate"); };
  SurviveScene* r = &startRun();
  r->heroOnDamage(1);
  EXPECT_EQ(buzzes(), 1);
  setOptions({ButtonLayout::kOptionsVibration});
  r = &startRun();
  r->heroOnDamage(1);
  EXPECT_EQ(buzzes(), 1);
  EXPECT_EQ(r->lives, 2) << "the life is lost all the same";
}

}  // namespace
