// The distance clock, the score milestones and the new-best banner.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "run_fixture.h"
#include "services/SaveKeys.h"

namespace {

// Drives a real run through the harness and checks what follows from distance and score: points,
// milestone line, best banner and dusk tint. The fixture has already opened a run, so a test that
// needs stored values writes them first and then opens a new one. Tests set score, position or
// speed directly, then step the frame loop, because the run reacts to such changes only during a
// step.
class RunScore : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun();
  }
  // Steps until the score changes; returns how far the hero went meanwhile. Spawned enemies
  // are cleared away at once, so that no kill or hit mixes into the distance points.
  float travelToNextPoint() {
    const int score = run->runScore;
    const float from = hero().x();
    // Ends only on a score change, so the hero's speed must not be zero.
    while (run->runScore == score) {
      for (const auto& e : run->enemies) e->removeFromParent();
      run->enemies.clear();
      run->lives = 100;
      harness.step();
    }
    return hero().x() - from;
  }
};

TEST_F(RunScore, DistanceClockScoresAPointEachTimeMoreThan360PxArePassed) {
  for (float speed : {300.0f, 500.0f, 1200.0f}) {
    hero().speed = speed;
    travelToNextPoint();  // lines the clock up with a fresh 360 px
    const float perStep = speed * engine::Engine::kStep;
    for (int point = 0; point < 3; ++point) {
      const float went = travelToNextPoint();
      EXPECT_GT(went, 360) << speed;
      // The clock is read once a step, so a point may come late by up to two steps of travel; 0.1
      // absorbs float rounding.
      EXPECT_LE(went, 360 + 2 * perStep + 0.1f) << speed;
    }
    EXPECT_EQ(run->scoreLabel->text(), std::to_string(run->runScore));
  }
}

TEST_F(RunScore, MilestoneLineGoesAheadWhenTheScorePasses2000) {
  run->updateScore(1999 - run->runScore);
  harness.step();
  EXPECT_FLOAT_EQ(run->markerLine->x(), -1000);
  // Exactly 2000 leaves the line parked at -1000; only 2001 passes the milestone.
  run->updateScore(1);
  harness.step();
  EXPECT_FLOAT_EQ(run->markerLine->x(), -1000);

  run->updateScore(1);
  harness.step();
  EXPECT_EQ(run->markerLabel->text(), "SCORE: 2000");
  EXPECT_FLOAT_EQ(run->markerLine->x(), hero().x() + 1000);
  EXPECT_FLOAT_EQ(run->markerLine->y(), 360);
  EXPECT_EQ(run->milestoneIndex, 2);
}

TEST_F(RunScore, OneMilestoneAtMostPerFrame) {
  // 6001 passes three thresholds at once, yet each step announces one, in rising order.
  run->updateScore(6001);
  for (const char* expected : {"SCORE: 2000", "SCORE: 4000", "SCORE: 6000"}) {
    harness.step();
    EXPECT_EQ(run->markerLabel->text(), expected);
  }
  const float x = run->markerLine->x();
  harness.step(5);
  EXPECT_FLOAT_EQ(run->markerLine->x(), x);
}

struct BestCase {
  const char* name;
  float storedBest;
  bool shown;
};

class RunBestBanner : public RunFixture, public ::testing::WithParamInterface<BestCase> {};

TEST_P(RunBestBanner, ShowsOnlyWhenBeatingAStoredBestAbove100) {
  SaveKeys::write(SaveKeys::kBestScore, GetParam().storedBest);
  open();
  startRun();
  // Adds just enough to beat the stored best: 100.5 is cut to 100, giving 101. "Exactly100" is
  // beaten as well, but its best is not above 100, so no banner shows.
  run->updateScore(static_cast<int>(GetParam().storedBest) + 1);
  harness.step();
  EXPECT_EQ(run->bestShown, GetParam().shown);
  harness.advance(0.5f);
  EXPECT_EQ(run->bestBanner->opacity() > 0, GetParam().shown);
  // The banner borrows the milestone line; x above 0 means it left its parking place.
  EXPECT_EQ(run->markerLabel->text() == "BEST SCORE" && run->markerLine->x() > 0, GetParam().shown);
  harness.advance(2);
  EXPECT_EQ(run->bestBanner->opacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(StoredBest, RunBestBanner,
                         ::testing::Values(BestCase{"Fresh", 0, false},
                                           BestCase{"Exactly100", 100, false},
                                           BestCase{"JustAbove100", 100.5f, true},
                                           BestCase{"Best150", 150, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunScore, BestBannerShowsOncePerRun) {
  SaveKeys::write(SaveKeys::kBestScore, 150.0f);
  open();
  startRun();
  run->updateScore(151);
  harness.step();
  const float x = run->markerLine->x();
  // 251 still beats 150 and is far below 2000, so nothing but a second banner could move the line.
  run->updateScore(100);
  harness.advance(3);
  EXPECT_FLOAT_EQ(run->markerLine->x(), x);
  EXPECT_EQ(run->bestBanner->opacity(), 0);
}

struct DuskCase {
  const char* name;
  float pastStart;  // hero x minus startX
  bool tinting;
};

class RunDusk : public RunFixture, public ::testing::WithParamInterface<DuskCase> {};

TEST_P(RunDusk, BackgroundDarkensInTheLastTenthOfEach10000Px) {
  startRun();
  hero().setPosition(run->startX + GetParam().pastStart, hero().y());
  // Speed 0 holds the distance on the tested value while the readings add up.
  hero().speed = 0;
  harness.advance(1);
  // The meter is read when more than 0.1 s has passed since the last reading: every 7th step.
  if (GetParam().tinting) {
    // Readings a little over 0.1 s apart fit 8 to 10 times into one second, and each one tints a
    // step further.
    EXPECT_GE(run->background->tintStep, 8);
    EXPECT_LE(run->background->tintStep, 10);
  } else {
    EXPECT_EQ(run->background->tintStep, 0);
  }
}

// 9005 and 9015 bracket the start of the dusk; 19500 is 9500 into the second 10000 px, so the
// cycle repeats.
INSTANTIATE_TEST_SUITE_P(
    Distance, RunDusk,
    ::testing::Values(DuskCase{"Day", 8000, false}, DuskCase{"JustBefore", 9005, false},
                      DuskCase{"JustIn", 9015, true}, DuskCase{"End", 9990, true},
                      DuskCase{"NextDay", 10005, false}, DuskCase{"SecondDusk", 19500, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
