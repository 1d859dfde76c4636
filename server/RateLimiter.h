#pragma once
// A token bucket per key (a player, an address): `burst` posts at once, then one more every
// `60 / perMinute` seconds. The time comes from the caller, so that tests set it.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

class RateLimiter {
 public:
  RateLimiter(double perMinute, double burst);
  // Takes one token for `key` at `now` (seconds); false when none is left.
  bool allow(const std::string& key, int64_t now);

 private:
  struct Bucket {
    double tokens = 0;
    int64_t at = 0;
  };
  void forgetFull(int64_t now);
  double refilled(const Bucket& bucket, int64_t now) const;
  const double perSecond_;
  const double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace scores
