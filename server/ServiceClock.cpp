/*
 * Gives the time a test has set, or, while fixed_ holds kRunning, the system clock's whole
 * seconds.
 */
#include "server/ServiceClock.h"

#include <chrono>

namespace scores {

int64_t ServiceClock::now() const {
  const int64_t fixed = fixed_.load();
  if (fixed != kRunning) return fixed;
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace scores
