#pragma once
// The daily run as the service names it: the game's rule (DailyRule) and the day's date.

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
