#include "server/DailyRun.h"

#include "server/UtcTime.h"

namespace scores {

namespace {

constexpr uint64_t kSeedFactor = 2654435761u;  // Knuth's multiplicative hash

}  // namespace

DailyRun DailyRun::forDay(int64_t day) {
  DailyRun run;
  run.day = day;
  run.date = UtcTime::date(day);
  // The modulo of a negative day (before 1970) still names a stage.
  run.stage = 1 + static_cast<int>(((day % 3) + 3) % 3);
  run.seed = (static_cast<uint64_t>(day) * kSeedFactor) & 0xffffffffu;
  return run;
}

DailyRun DailyRun::at(int64_t seconds) {
  return forDay(dayOf(seconds));
}

int64_t DailyRun::dayOf(int64_t seconds) {
  return UtcTime::day(seconds);
}

nlohmann::json DailyRun::json() const {
  return {{"date", date}, {"stage", stage}, {"seed", seed}};
}

}  // namespace scores
