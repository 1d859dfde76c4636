#include "server/RateLimiter.h"

#include <algorithm>

namespace scores {

namespace {

// Beyond this many keys, buckets that have filled up again are dropped: they mean nothing.
constexpr size_t kKeysBeforeSweep = 100000;

}  // namespace

RateLimiter::RateLimiter(double perMinute, double burst)
    : perSecond_(perMinute / 60.0), burst_(std::max(1.0, burst)) {}

double RateLimiter::refilled(const Bucket& bucket, int64_t now) const {
  // A clock set back refills nothing (and takes nothing away).
  const double elapsed = static_cast<double>(std::max<int64_t>(0, now - bucket.at));
  return std::min(burst_, bucket.tokens + elapsed * perSecond_);
}

void RateLimiter::forgetFull(int64_t now) {
  std::erase_if(buckets_, [&](const auto& entry) { return refilled(entry.second, now) >= burst_; });
}

bool RateLimiter::allow(const std::string& key, int64_t now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kKeysBeforeSweep) forgetFull(now);
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!fresh) bucket = {refilled(bucket, now), std::max(now, bucket.at)};
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace scores
