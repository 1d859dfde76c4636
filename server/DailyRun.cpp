/*
 * Adds the calendar date to the day, stage and seed that DailyRule picks; at() reduces a time to
 * its day first, so a whole day shares one run.
 */
#include "server/DailyRun.h"

#include "scores/DailyRule.h"
#include "server/UtcTime.h"

namespace scores {

DailyRun DailyRun::forDay(int64_t day) {
  const DailyRule rule = DailyRule::forDay(day);
  DailyRun run;
  run.day = rule.day;
  run.date = UtcTime::date(day);
  run.stage = rule.stage;
  run.seed = rule.seed;
  return run;
}

DailyRun DailyRun::at(int64_t seconds) {
  return forDay(dayOf(seconds));
}

int64_t DailyRun::dayOf(int64_t seconds) {
  return DailyRule::dayOf(seconds);
}

nlohmann::json DailyRun::json() const {
  return {{"date", date}, {"stage", stage}, {"seed", seed}};
}

}  // namespace scores
