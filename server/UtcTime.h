#pragma once
// Days and times in UTC as the service writes them.

#include <cstdint>
#include <string>

namespace scores {

struct UtcTime {
  // The day (since 1970-01-01) holding `seconds`; a moment before 1970 belongs to the day
  // before day 0.
  static int64_t day(int64_t seconds);
  // "YYYY-MM-DD"
  static std::string date(int64_t day);
  // "YYYY-MM-DDTHH:MM:SSZ"
  static std::string text(int64_t seconds);
};

}  // namespace scores
