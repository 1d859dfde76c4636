#pragma once
// Days and times in UTC as the service writes them.

#include <cstdint>
#include <string>

namespace scores {

struct UtcTime {
  // "YYYY-MM-DD"
  static std::string date(int64_t day);
  // "YYYY-MM-DDTHH:MM:SSZ"
  static std::string text(int64_t seconds);
};

}  // namespace scores
