// The window losing the keyboard focus pauses a running run, as the pause button would;
// minimising keeps its own behaviour (the run freezes and goes on where it was).

#include <gtest/gtest.h>

#include "overlays/PauseMenu.h"
#include "run_fixture.h"
#include "services/AssetCatalog.h"

namespace {

class RunFocusLoss : public RunFixture {};

TEST_F(RunFocusLoss, ARunningRunOpensThePauseMenuAsThePauseButtonWould) {
  startRun();
  harness.advance(1);
  const int clicks = effects(assets::kButtonMp3);
  harness.loseFocus();
  auto* pause = harness.find<PauseMenu>();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->pausedStage, 1);
  EXPECT_EQ(effects(assets::kButtonMp3), clicks + 1);
  const float x = hero().x();
  harness.advance(1);
  EXPECT_FLOAT_EQ(hero().x(), x) << "the run waits under the pause menu";
  harness.back();
  harness.advance(0.5f);
  EXPECT_GT(hero().x(), x) << "and goes on after resume";
}

TEST_F(RunFocusLoss, AWaitingOrFinishedRunStaysAsItIs) {
  harness.loseFocus();
  EXPECT_EQ(harness.find<PauseMenu>(), nullptr) << "before the first touch";
  startRun();
  run->setLife(0);
  harness.loseFocus();
  EXPECT_EQ(harness.find<PauseMenu>(), nullptr) << "after game over";
}

TEST_F(RunFocusLoss, MinimisingDropsTheFocusLossThatCameWithIt) {
  startRun();
  harness.advance(1);
  engine::InputEvent lost;
  lost.type = engine::InputEvent::Type::FocusLost;
  harness.engine().queueEvent(lost);
  harness.enterBackground();
  harness.enterForeground();
  const float x = hero().x();
  harness.step(3);
  EXPECT_EQ(harness.find<PauseMenu>(), nullptr);
  EXPECT_GT(hero().x(), x) << "the run goes on where it was";
}

}  // namespace
