// Decimal numbers read as std::from_chars reads them, on standard libraries without it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/DecimalText.h"

namespace {

// For a refused text the test reads neither used nor value, so those rows just fill both with 0.
struct DecimalCase {
  const char* name;
  const char* text;
  std::errc error;
  size_t used;  // characters read
  double value;
};

class DecimalText : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalText, ReadsLikeFromChars) {
  const DecimalCase& c = GetParam();
  const std::string text = c.text;
  // No row expects -7, so a parse that wrote to value before refusing the text would show up in
  // the last check.
  double value = -7;
  const auto [end, error] =
      engine::DecimalText::parse(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(error, c.error);
  if (c.error == std::errc()) {
    EXPECT_EQ(static_cast<size_t>(end - text.data()), c.used);
    // NaN is unequal even to itself, so an equality check would fail on a correct result.
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(value));
    else
      EXPECT_DOUBLE_EQ(value, c.value);
  } else {
    EXPECT_DOUBLE_EQ(value, -7) << "a refused text leaves the value alone";
  }
}

constexpr double kNan = NAN;

// The used count tells how far a number reaches: "1.25px" stops after 4 characters, and "-0x10"
// after 2, because only "-0" is read and the x ends it. That gives minus zero, which compares
// equal to the 0 in the row.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalText,
    testing::Values(DecimalCase{"plain", "1.5", std::errc(), 3, 1.5},
                    DecimalCase{"negative", "-2", std::errc(), 2, -2},
                    DecimalCase{"exponent", "2.5e3", std::errc(), 5, 2500},
                    DecimalCase{"infinity", "inf", std::errc(), 3, INFINITY},
                    DecimalCase{"notANumber", "nan", std::errc(), 3, kNan},
                    DecimalCase{"stopsAtText", "1.25px", std::errc(), 4, 1.25},
                    DecimalCase{"empty", "", std::errc::invalid_argument, 0, 0},
                    DecimalCase{"plusSign", "+1", std::errc::invalid_argument, 0, 0},
                    DecimalCase{"leadingBlank", " 1", std::errc::invalid_argument, 0, 0},
                    DecimalCase{"hexadecimal", "-0x10", std::errc(), 2, 0},
                    DecimalCase{"word", "abc", std::errc::invalid_argument, 0, 0},
                    DecimalCase{"tooLarge", "1e999", std::errc::result_out_of_range, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
