#pragma once
// Names a parameterised test case after what the case prints as (its PrintTo), in the letters
// GoogleTest allows in a name, so that a run lists "window_960" instead of a byte dump.

#include <gtest/gtest.h>

#include <string>

struct ReadableName {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T>& info) const {
    return identifier(testing::PrintToString(info.param));
  }
  // Letters and digits kept, every other run of characters one underscore, none at the ends.
  static std::string identifier(const std::string& text);
};
