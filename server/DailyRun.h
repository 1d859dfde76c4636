#pragma once
// The daily run: one stage and one seed for everyone on a UTC day, derived from the day by a
// fixed rule. With d the days since 1970-01-01, the stage is 1 + d mod 3 and the seed is
// d * 2654435761 mod 2^32 (small enough for any JSON reader to keep exactly).

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace scores {

struct DailyRun {
  int64_t day = 0;   // days since 1970-01-01
  std::string date;  // "YYYY-MM-DD"
  int stage = 1;
  uint64_t seed = 0;

  static DailyRun forDay(int64_t day);
  // The daily run of the UTC day holding `seconds` since 1970.
  static DailyRun at(int64_t seconds);
  static int64_t dayOf(int64_t seconds);
  nlohmann::json json() const;
};

}  // namespace scores
