// The browser's drawing-buffer density on a frame clock of the test's own: it steps down while
// frames run late, never below one pixel per CSS pixel, and back up when they come on time,
// at most once every few seconds and more rarely after each step up that had to be taken back.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "host/DrawingDensity.h"

namespace {

// A phone at density 3 whose buffer is held to 1920 pixels across 844 CSS px.
constexpr double kPhone = 1920.0 / 844;

struct Change {
  double at;
  double density;
};

class BufferDensity : public testing::Test {
 protected:
  // Display frames for `seconds`, each as long as `frameSeconds` says for the density then.
  void run(double seconds, const std::function<double(double density)>& frameSeconds) {
    const double end = now + seconds;
    while (now < end) {
      if (d.frame(now)) changes.push_back({now, d.density()});
      now += frameSeconds(d.density());
    }
  }
  void run(double seconds, double fps) {
    run(seconds, [fps](double) { return 1 / fps; });
  }
  std::vector<double> densities() const {
    std::vector<double> out;
    for (const Change& c : changes) out.push_back(std::round(c.density * 1000) / 1000);
    return out;
  }

  DrawingDensity d;
  double now = 100;
  std::vector<Change> changes;
};

TEST_F(BufferDensity, OnTimeFramesKeepTheScreensDensity) {
  d.setHighest(kPhone);
  run(30, 60);
  EXPECT_TRUE(changes.empty());
  EXPECT_DOUBLE_EQ(d.density(), kPhone);
}

TEST_F(BufferDensity, LateFramesStepDownEveryTwoSecondsAndStopAtOnePixelPerCssPixel) {
  d.setHighest(kPhone);
  run(20, 40);
  EXPECT_EQ(densities(), (std::vector<double>{1.82, 1.456, 1.165, 1}));
  for (size_t i = 1; i < changes.size(); ++i)
    EXPECT_NEAR(changes[i].at - changes[i - 1].at, 2, 0.05);
  EXPECT_DOUBLE_EQ(d.density(), 1);
}

struct RateCase {
  const char* name;
  double fps;
  bool stepsDown;
};

void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.name;
}

class Rates : public BufferDensity, public testing::WithParamInterface<RateCase> {};

TEST_P(Rates, OnlyFramesUnder55ASecondAreLate) {
  d.setHighest(2);
  run(2.5, GetParam().fps);
  EXPECT_EQ(d.density() < 2, GetParam().stepsDown);
}

INSTANTIATE_TEST_SUITE_P(BufferDensity, Rates,
                         testing::Values(RateCase{"half_rate", 30, true},
                                         RateCase{"just_late", 53, true},
                                         RateCase{"just_in_time", 57, false},
                                         RateCase{"on_time", 60, false},
                                         RateCase{"a_fast_screen", 120, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BufferDensity, OnTimeFramesStepBackUpNoMoreThanOnceEveryFourSeconds) {
  d.setHighest(kPhone);
  run(8.5, 40);
  ASSERT_DOUBLE_EQ(d.density(), 1);
  changes.clear();
  run(30, 60);
  EXPECT_EQ(densities(), (std::vector<double>{1.165, 1.456, 1.82, 2.275}));
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i].at - changes[i - 1].at, 4);
  EXPECT_DOUBLE_EQ(d.density(), kPhone);
}

TEST_F(BufferDensity, AStepUpIntoLateFramesIsTakenBackAndTriedAgainTwiceAsLateEachTime) {
  // The screen keeps up at the second density and not at the first.
  d.setHighest(2);
  run(300, [](double density) { return density > 1.7 ? 1 / 40.0 : 1 / 60.0; });
  std::vector<double> waits;  // from each step down to the next step up
  for (size_t i = 1; i < changes.size(); ++i)
    if (changes[i].density > changes[i - 1].density)
      waits.push_back(std::round(changes[i].at - changes[i - 1].at));
  // Counts of two seconds each decide, so a wait ends on the first count past it.
  const std::vector<double> doubling{4, 8, 16, 32, 64, 64, 64};
  ASSERT_EQ(waits.size(), doubling.size());
  for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], doubling[i], 1.5) << i;
  for (const Change& c : changes) EXPECT_TRUE(c.density == 2 || c.density == 1.6) << c.density;
}

TEST_F(BufferDensity, AStepUpThatHoldsLetsTheNextOneComeAfterTheFirstWaitAgain) {
  d.setHighest(2);
  bool heavy = true;  // a scene the screen cannot draw at density 2 on time
  const auto frames = [&heavy](double density) {
    return heavy && density > 1.7 ? 1 / 40.0 : 1 / 60.0;
  };
  run(9, frames);  // down, up, and down again: the next try waits twice as long
  ASSERT_EQ(densities(), (std::vector<double>{1.6, 2, 1.6}));
  heavy = false;
  run(11, frames);  // that try holds
  ASSERT_EQ(densities(), (std::vector<double>{1.6, 2, 1.6, 2}));
  EXPECT_NEAR(changes[3].at - changes[2].at, 8, 0.5);
  heavy = true;
  run(7, frames);
  ASSERT_EQ(densities(), (std::vector<double>{1.6, 2, 1.6, 2, 1.6, 2}));
  EXPECT_NEAR(changes[5].at - changes[4].at, 4, 0.5);
}

TEST_F(BufferDensity, GapsBetweenFramesAreNotLateFrames) {
  d.setHighest(kPhone);
  // A run of late frames that is never two seconds long: the page hidden now and then, or a
  // screen being built.
  for (int i = 0; i < 20; ++i) {
    run(1.5, 40);
    now += 0.5;
  }
  EXPECT_TRUE(changes.empty());
}

TEST_F(BufferDensity, FramesLongerThanAPauseOneAfterAnotherAreLateFrames) {
  d.setHighest(kPhone);
  run(12, 2);  // a phone that draws two frames a second
  EXPECT_EQ(densities(), (std::vector<double>{1.82, 1.456, 1.165, 1}));
}

TEST_F(BufferDensity, ANewScreenSizeKeepsTheStepsWithinItsOwnDensity) {
  d.setHighest(kPhone);
  run(8.5, 40);
  ASSERT_DOUBLE_EQ(d.density(), 1);
  d.setHighest(1.25);  // a smaller page: its cap lets it draw denser
  EXPECT_DOUBLE_EQ(d.density(), 1);
  run(20, 60);
  EXPECT_DOUBLE_EQ(d.density(), 1.25);
  // A screen less dense than its CSS pixels keeps its own density, late or not.
  d.setHighest(0.75);
  run(10, 30);
  EXPECT_DOUBLE_EQ(d.density(), 0.75);
}

}  // namespace
