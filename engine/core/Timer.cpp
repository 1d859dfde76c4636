#include "engine/core/Timer.h"

#include "engine/core/Scheduler.h"

namespace engine {

bool Timer::elapse(float dt, float& due) {
  elapsed_ += dt;
  if (elapsed_ + Scheduler::kTimeEpsilon < interval_) return false;
  due = elapsed_;
  // Keep the cadence: the tolerance borrowed now is paid back by the next interval.
  elapsed_ = interval_ > 0 ? elapsed_ - interval_ : 0;
  return true;
}

}  // namespace engine
