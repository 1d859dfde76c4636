/*
 * Turns a series of drawn frames into one figure for flashing. sample() averages the linear
 * brightness and the redness of each cell and passes both means to turns(), which follows one
 * Swing per cell and channel. When either channel turns, the frame number is added to the cell's
 * list in turns_, and worstShare() works from those lists alone. Time is counted in samples, so
 * sample() has to run once for each drawn frame.
 */
#include "FlashMeter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/SdlBackend.h"

namespace harness {

namespace {

constexpr int kSecond = 60;
constexpr float kLightStep = 0.1f;
constexpr float kDarkerBelow = 0.8f;
// A saturated red: red at least 80 % of the channels' sum; its swing is (R - G - B) * 320.
constexpr float kRedShare = 0.8f;
constexpr float kRedStep = 20;

// Undoes the sRGB curve, as luminance weights apply to linear light: 128 gives about 0.216, not
// 0.5.
float linear(uint8_t channel) {
  const float c = static_cast<float>(channel) / 255;
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

FlashMeter::FlashMeter(engine::SdlBackend& backend, int cell, int stride)
    : backend_(backend), cell_(cell), stride_(stride) {
  const engine::Size size = backend.drawableSize();
  // Only whole cells count: 960 x 640 with cells of 48 gives 20 x 13, leaving the lowest 16 rows
  // out.
  width_ = static_cast<int>(size.width) / cell_;
  height_ = static_cast<int>(size.height) / cell_;
  const size_t points = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  light_.resize(points);
  red_.resize(points);
  turns_.resize(points);
}

bool FlashMeter::turns(Swing& s, float value, float step, float darkBelow) {
  if (s.direction == 0) {
    s.low = std::min(s.low, value);
    s.high = std::max(s.high, value);
    if (s.high - s.low < step || std::min(s.low, s.high) >= darkBelow) return false;
    s.direction = value == s.high ? 1 : -1;
    s.extreme = value;
    return true;
  }
  if (s.direction > 0) {
    // A rise that goes on only moves the extreme, so a long ramp is one turn. After a peak of 0.6,
    // a fall to 0.45 is a turn with a step of 0.1.
    if (value > s.extreme) s.extreme = value;
    if (s.extreme - value < step || value >= darkBelow) return false;
  } else {
    if (value < s.extreme) s.extreme = value;
    // On the way up the darker side is the old extreme; on the way down, above, it is the new
    // value.
    if (value - s.extreme < step || s.extreme >= darkBelow) return false;
  }
  s.direction = -s.direction;
  s.extreme = value;
  return true;
}

void FlashMeter::sample() {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float luminance = 0, redness = 0;
      int read = 0;
      // Starts half a stride in: a cell of 48 with stride 4 is read at 2, 6 .. 46, 144 points in
      // all.
      for (int py = y * cell_ + stride_ / 2; py < (y + 1) * cell_; py += stride_)
        for (int px = x * cell_ + stride_ / 2; px < (x + 1) * cell_; px += stride_) {
          engine::Color4B c;
          if (!backend_.readPixel(px, py, c)) continue;
          const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
          const float sum = r + g + b;
          luminance += 0.2126f * r + 0.7152f * g + 0.0722f * b;
          if (sum > 0 && r / sum >= kRedShare) redness += std::max(0.0f, (r - g - b) * 320);
          ++read;
        }
      if (read == 0) continue;
      const size_t i =
          static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
      const float n = static_cast<float>(read);
      const bool light = turns(light_[i], luminance / n, kLightStep, kDarkerBelow);
      // The huge limit switches the darker-side test off for red.
      const bool red = turns(red_[i], redness / n, kRedStep, 1e9f);
      // One entry even when both channels turn, so a cell's frame numbers strictly rise.
      if (light || red) turns_[i].push_back(frames_);
    }
  ++frames_;
}

float FlashMeter::worstShare(int perSecond) const {
  // More than `perSecond` flashes: at least two turns for each of perSecond + 1 of them.
  const size_t needed = 2 * static_cast<size_t>(perSecond + 1);
  // Per window start, how many points flashed too often in the second it begins.
  std::vector<int> over(static_cast<size_t>(frames_) + 1, 0);
  for (const std::vector<int>& t : turns_) {
    std::vector<bool> mine(over.size(), false);
    for (size_t i = 0; i + needed <= t.size(); ++i) {
      // Every window [s, s + 60) holding turns i .. i + needed - 1.
      const int first = std::max(0, t[i + needed - 1] - kSecond + 1);
      if (first > t[i]) continue;
      for (int s = first; s <= t[i]; ++s) mine[static_cast<size_t>(s)] = true;
    }
    // Runs of turns overlap, so the flags make a cell count once per window.
    for (size_t s = 0; s < mine.size(); ++s)
      if (mine[s]) ++over[s];
  }
  const int worst = *std::max_element(over.begin(), over.end());
  return static_cast<float>(worst) / static_cast<float>(turns_.size());
}

}  // namespace harness
