/*
 * Keeps the clock of a fade: begin() arms it and advance() moves it. Once swapDue() holds the
 * caller must call takeNext(), since finished() stays false until that swap has been made.
 */
#include "engine/core/FadeTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scheduler.h"

namespace engine {

void FadeTransition::begin(const RefPtr<Scene>& next, float seconds) {
  next_ = next;
  duration_ = seconds;
  elapsed_ = 0;
  active_ = true;
  swapped_ = false;
}

bool FadeTransition::swapDue() const {
  return active_ && !swapped_ && elapsed_ + Scheduler::kTimeEpsilon >= duration_ / 2;
}

RefPtr<Scene> FadeTransition::takeNext() {
  swapped_ = true;
  return std::exchange(next_, nullptr);
}

bool FadeTransition::finished() const {
  return active_ && swapped_ && elapsed_ + Scheduler::kTimeEpsilon >= duration_;
}

void FadeTransition::reset() {
  next_ = nullptr;
  active_ = false;
  swapped_ = false;
  elapsed_ = 0;
}

uint8_t FadeTransition::blackAlpha() const {
  if (!active_ || duration_ <= 0) return 0;
  const float half = duration_ / 2;
  // With a duration of 2, 0.5 elapsed gives 0.5 and alpha 128; after the swap, 1.5 elapsed gives
  // 0.5 again.
  const float f = swapped_ ? 1 - (elapsed_ - half) / half : elapsed_ / half;
  return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
}

}  // namespace engine
