#pragma once
// Wall-clock whole seconds since 1970-01-01 UTC. Tests set the time by hand.

#include <cstdint>
#include <optional>

namespace engine {

class Clock {
 public:
  int64_t now() const;
  void set(int64_t seconds) { fixed_ = seconds; }
  void advance(int64_t seconds);
  void useSystemTime() { fixed_.reset(); }

 private:
  std::optional<int64_t> fixed_;
};

}  // namespace engine
