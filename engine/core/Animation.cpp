/*
 * Sums the frame times once, then finds the frame for a moment by walking their running total.
 */
#include "engine/core/Animation.h"

#include <cmath>

namespace engine {

Animation::Animation(std::string name, std::vector<AnimationFrame> frames, bool loop)
    : name_(std::move(name)), frames_(std::move(frames)), loop_(loop) {
  for (const auto& f : frames_) duration_ += f.seconds;
}

int Animation::frameAt(float t) const {
  if (frames_.empty()) return -1;
  const int last = static_cast<int>(frames_.size()) - 1;
  if (duration_ <= 0) return last;
  if (loop_) {
    t = std::fmod(t, duration_);
    // fmod keeps the sign of t, so a negative time is moved up into the pass.
    if (t < 0) t += duration_;
  } else if (t >= duration_) {
    return last;
  }
  // A frame's end is exclusive: with frames of 0.1 and 0.2 s, t = 0.1 gives frame 1.
  float end = 0;
  for (int i = 0; i < last; ++i) {
    end += frames_[i].seconds;
    if (t < end) return i;
  }
  return last;
}

}  // namespace engine
