#pragma once
// The daily run: one stage and one seed for everyone on a UTC day, derived from the day by a
// fixed rule, so that the game can start it without the score service and the service can tell
// it from any other run. With d the days since 1970-01-01, the stage is 1 + d mod 3 and the
// seed is d * 2654435761 mod 2^32 (small enough for any JSON reader to keep exactly).

#include <cstdint>

struct DailyRule {
  int64_t day = 0;  // days since 1970-01-01
  int stage = 1;
  uint64_t seed = 0;

  static DailyRule forDay(int64_t day);
  // The daily run of the UTC day holding `seconds` since 1970.
  static DailyRule at(int64_t seconds);
  // The day holding `seconds`; a moment before 1970 belongs to the day before day 0.
  static int64_t dayOf(int64_t seconds);
};
