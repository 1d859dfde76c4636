/*
 * Turns a day number counted from 1970-01-01 into a calendar date, and a count of seconds into
 * that date plus the time of day; text() splits off the whole days and leaves them to date().
 */
#include "server/UtcTime.h"

#include <chrono>
#include <cstdio>

#include "scores/DailyRule.h"

namespace scores {

std::string UtcTime::date(int64_t day) {
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

std::string UtcTime::text(int64_t seconds) {
  const int64_t whole = DailyRule::dayOf(seconds);
  // On day 1, 90061 seconds leave 3661, printed as T01:01:01Z.
  const int64_t inDay = seconds - whole * 86400;
  char clock[16];
  std::snprintf(clock, sizeof clock, "T%02d:%02d:%02dZ", static_cast<int>(inDay / 3600),
                static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
  std::string out = date(whole);
  out.append(clock);
  return out;
}

}  // namespace scores
