/*
 * Returns the system time until a time is pinned; advancing a running clock pins it too.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

int64_t Clock::now() const {
  if (fixed_) return *fixed_;
  return static_cast<int64_t>(std::time(nullptr));
}

void Clock::advance(int64_t seconds) {
  fixed_ = now() + seconds;
}

}  // namespace engine
