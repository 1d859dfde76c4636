#include "host/DrawingDensity.h"

#include <algorithm>
#include <cmath>
#include <utility>

void DrawingDensity::setHighest(double density) {
  if (!(density > 0)) return;
  highest_ = density;
  // A screen made smaller may leave steps that go below the floor.
  while (level_ > 0 && at(level_ - 1) <= std::min(1.0, highest_)) --level_;
  countStart_ = -1;  // the frames so far were drawn at another size
}

double DrawingDensity::at(int level) const {
  return std::max(std::min(1.0, highest_), highest_ * std::pow(kStep, level));
}

double DrawingDensity::density() const {
  return at(level_);
}

bool DrawingDensity::frame(double seconds) {
  const bool gap = lastFrame_ >= 0 && seconds - lastFrame_ > kGapSeconds;
  // One long frame is a pause; long frames one after the other are frames that run late.
  const bool pause = gap && !longFrame_;
  longFrame_ = gap;
  lastFrame_ = seconds;
  if (countStart_ < 0 || pause || seconds < countStart_) {
    countStart_ = seconds;
    frames_ = 0;
    return false;
  }
  ++frames_;
  const double elapsed = seconds - countStart_;
  if (elapsed < kCountSeconds) return false;
  const double rate = frames_ / elapsed;
  countStart_ = seconds;
  frames_ = 0;
  // The first count after a step up tells whether it held.
  const bool judging = std::exchange(trying_, false);
  if (rate < kLateRate) {
    if (judging) wait_ = std::min(2 * wait_, kLongestWaitSeconds);
    return stepDown(seconds);
  }
  if (judging) wait_ = kFirstWaitSeconds;
  return rate >= kOnTimeRate && stepUp(seconds);
}

bool DrawingDensity::stepDown(double now) {
  if (at(level_ + 1) >= density()) return false;  // at the floor
  ++level_;
  lastChange_ = now;
  return true;
}

bool DrawingDensity::stepUp(double now) {
  if (level_ == 0 || (lastChange_ >= 0 && now - lastChange_ < wait_)) return false;
  --level_;
  trying_ = true;
  lastChange_ = now;
  return true;
}
