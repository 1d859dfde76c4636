// Sine and cosine in degrees: close to the true values everywhere, exact where a turn is a
// whole number of quarters, and the same for an angle and the angle a whole turn away.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Trig.h"

namespace {

using engine::Trig;

TEST(Trig, FollowsTheTrueCurveWithinAFloatsRounding) {
  for (float degrees = -1080; degrees <= 1080; degrees += 0.37f) {
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR(Trig::sinDegrees(degrees), std::sin(radians), 1.2e-7) << degrees;
    EXPECT_NEAR(Trig::cosDegrees(degrees), std::cos(radians), 1.2e-7) << degrees;
  }
}

struct Exact {
  float degrees;
  float sine;
  float cosine;
};

class TrigExact : public testing::TestWithParam<Exact> {};

TEST_P(TrigExact, QuarterTurnsAreExact) {
  const Exact& e = GetParam();
  EXPECT_EQ(Trig::sinDegrees(e.degrees), e.sine);
  EXPECT_EQ(Trig::cosDegrees(e.degrees), e.cosine);
}

INSTANTIATE_TEST_SUITE_P(Turns, TrigExact,
                         testing::Values(Exact{0, 0, 1}, Exact{90, 1, 0}, Exact{180, 0, -1},
                                         Exact{270, -1, 0}, Exact{360, 0, 1}, Exact{-90, -1, 0},
                                         Exact{450, 1, 0}, Exact{-720, 0, 1}));

TEST(Trig, WholeTurnsApartGiveTheSameBits) {
  for (float degrees = 0.5f; degrees < 360; degrees += 7.25f) {
    EXPECT_EQ(Trig::sinDegrees(degrees), Trig::sinDegrees(degrees + 720));
    EXPECT_EQ(Trig::cosDegrees(degrees), Trig::cosDegrees(degrees - 360));
  }
}

TEST(Trig, AnAngleThatIsNoNumberGivesNoNumber) {
  EXPECT_TRUE(std::isnan(Trig::sinDegrees(INFINITY)));
  EXPECT_TRUE(std::isnan(Trig::cosDegrees(NAN)));
}

}  // namespace
