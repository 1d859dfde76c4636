#pragma once
// The service's wall clock: whole seconds since 1970-01-01 UTC. Request threads and workers
// read it at once, so a test that stands it still does so atomically.

#include <atomic>
#include <cstdint>

namespace scores {

class ServiceClock {
 public:
  int64_t now() const;
  // From now on the clock stands at `seconds` (tests).
  void set(int64_t seconds) { fixed_.store(seconds); }
  void advance(int64_t seconds) { fixed_.fetch_add(seconds); }

 private:
  static constexpr int64_t kRunning = INT64_MIN;
  std::atomic<int64_t> fixed_{kRunning};
};

}  // namespace scores
