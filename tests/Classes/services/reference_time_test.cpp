// The MP refill's reference time as text in the store.

#include <climits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "Harness.h"
#include "services/ReferenceTime.h"
#include "services/SaveKeys.h"

namespace {

// Checks the conversion between a time and its stored text. A table covers parse alone, then
// format is checked by parsing its result back, and last ReferenceTime::read goes through a
// harness store that is empty or holds bad text.
struct ParseCase {
  const char* text;
  long value;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ReferenceTimeParse : public testing::TestWithParam<ParseCase> {};

TEST_P(ReferenceTimeParse, ReadsTheLeadingInteger) {
  EXPECT_EQ(ReferenceTime::parse(GetParam().text), GetParam().value);
}

// Leading blanks and a sign are accepted and reading stops at the first other character. In "- 5"
// the blank parts the sign from the digit, so it gives 0. Thirty digits overflow and stop at the
// limit of their sign.
INSTANTIATE_TEST_SUITE_P(Texts, ReferenceTimeParse,
                         testing::Values(ParseCase{"", 0}, ParseCase{"  42", 42},
                                         ParseCase{"-7", -7}, ParseCase{"+8", 8},
                                         ParseCase{"12abc", 12}, ParseCase{"abc", 0},
                                         ParseCase{"- 5", 0},
                                         ParseCase{"123456789012345678901234567890", LONG_MAX},
                                         ParseCase{"-123456789012345678901234567890", LONG_MIN}));

TEST(ReferenceTime, FormatIsPlainDecimalAndParsesBack) {
  for (long t : {0L, 1766491200L, -3L, LONG_MAX, LONG_MIN}) {
    EXPECT_EQ(ReferenceTime::parse(ReferenceTime::format(t)), t);
  }
  EXPECT_EQ(ReferenceTime::format(1766491200L), "1766491200");
  EXPECT_EQ(ReferenceTime::format(-3), "-3");
}

TEST(ReferenceTime, AbsentTimeReadsZero) {
  harness::Harness h;
  EXPECT_EQ(ReferenceTime::read(), 0);
}

TEST(ReferenceTime, CorruptStoredTimeIsClampedNotWrapped) {
  harness::Harness h;
  // Written through SaveKeys as raw text, since ReferenceTime::write takes a number.
  SaveKeys::write(SaveKeys::kLastTime, std::string(30, '9'));
  EXPECT_EQ(ReferenceTime::read(), LONG_MAX);
  SaveKeys::write(SaveKeys::kLastTime, "garbage");
  EXPECT_EQ(ReferenceTime::read(), 0);
}

}  // namespace
