#pragma once
// A phone with a notch, as the screen tests hold it: 2.16 : 1 at two pixels a point, a notch's
// 47 px each side and a home bar's 21, in either of the player's fits (the game stretched over
// the safe area, or kept at its proportions with bands beside it).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "harness/Harness.h"
#include "run/SurviveScene.h"
#include "services/ScreenShape.h"

struct PhoneFit {
  const char* name;
  bool keep;
};

inline void PrintTo(const PhoneFit& fit, std::ostream* os) {
  *os << fit.name;
}

inline constexpr PhoneFit kPhoneFits[] = {{"exact", false}, {"kept", true}};

inline std::string phoneFitName(const testing::TestParamInfo<PhoneFit>& info) {
  return info.param.name;
}

class PhoneFixture : public testing::TestWithParam<PhoneFit> {
 protected:
  static constexpr engine::Size kPhone{1688, 780};
  static constexpr engine::Insets kNotch{94, 0, 94, 42};

  PhoneFixture() : harness(options()) {
    harness.engine().setSafeInsets(kNotch);
    ScreenShape::setKeepProportions(GetParam().keep);
  }
  static harness::Options options() {
    harness::Options o;
    o.window = kPhone;
    return o;
  }
  // Starts the run on the screen and plays it for `seconds`, calling `each` after every second
  // of it; nothing ends the run meanwhile.
  void playRun(int seconds, const std::function<void(SurviveScene& run, int second)>& each) {
    harness.tap({480, 450});
    for (int second = 1; second <= seconds; ++second) {
      harness.advance(1);
      auto* run = harness.find<SurviveScene>();
      ASSERT_NE(run, nullptr);
      run->lives = 99;
      each(*run, second);
    }
  }
  harness::Harness harness;
};
