#include "scores/DailyRule.h"

namespace {

constexpr uint64_t kSeedFactor = 2654435761u;  // Knuth's multiplicative hash
constexpr int64_t kDaySeconds = 86400;

}  // namespace

DailyRule DailyRule::forDay(int64_t day) {
  DailyRule rule;
  rule.day = day;
  // The modulo of a negative day (before 1970) still names a stage.
  rule.stage = 1 + static_cast<int>(((day % 3) + 3) % 3);
  rule.seed = (static_cast<uint64_t>(day) * kSeedFactor) & 0xffffffffu;
  return rule;
}

DailyRule DailyRule::at(int64_t seconds) {
  return forDay(dayOf(seconds));
}

int64_t DailyRule::dayOf(int64_t seconds) {
  const int64_t day = seconds / kDaySeconds;
  return seconds % kDaySeconds < 0 ? day - 1 : day;
}
