#pragma once
// Measures flashing on the frames the offscreen backend draws, the way the usual guidance for
// photosensitive players counts it: a flash is a pair of opposite sharp changes of a point's
// brightness (relative luminance moving by a tenth or more, the darker side below 0.8) or of a
// saturated red. It splits the screen into small cells and follows each cell's mean, so that
// detail sliding by (a scrolling backdrop) is not taken for flashing, and tells the largest
// share of the screen that flashed more than a given number of times within any one second.

#include <cstdint>
#include <vector>

namespace engine {
class SdlBackend;
}

namespace harness {

class FlashMeter {
 public:
  // Rule of thumb for "a large area": a tenth of the screen.
  static constexpr float kLargeShare = 0.1f;

  // Cells of `cell` pixels square, each read every `stride` pixels.
  explicit FlashMeter(engine::SdlBackend& backend, int cell = 48, int stride = 4);
  // Reads the frame drawn last.
  void sample();
  int frames() const { return frames_; }
  // The largest share of the screen's cells that flashed more than `perSecond` times within
  // one second (60 frames) of the sampled frames.
  float worstShare(int perSecond = 3) const;

 private:
  // One channel of one cell: where it last turned and which way it went then.
  struct Swing {
    float extreme = -1;
    int direction = 0;         // +1 it last went up, -1 down, 0 not yet
    float low = 2, high = -1;  // before its first turn
  };
  // True when `value` completes a sharp change of `swing` (at least `step`; with `darkBelow`,
  // only when the darker side is below it).
  static bool turns(Swing& swing, float value, float step, float darkBelow);

  engine::SdlBackend& backend_;
  int cell_, stride_;
  int width_ = 0, height_ = 0;
  int frames_ = 0;
  std::vector<Swing> light_, red_;
  std::vector<std::vector<int>> turns_;  // per cell, the frames it turned on
};

}  // namespace harness
