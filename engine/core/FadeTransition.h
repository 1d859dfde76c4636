#pragma once
// The state of a fade between two screens: the old one fades to black over the first half,
// the new one in from black over the second half. The engine swaps the screens at the
// midpoint and draws a black quad of blackAlpha() over whichever screen is shown.

#include <cstdint>

#include "engine/core/Scene.h"

namespace engine {

class FadeTransition {
 public:
  void begin(const RefPtr<Scene>& next, float seconds);
  bool active() const { return active_; }
  // Adds dt to the time passed.
  void advance(float dt) { elapsed_ += dt; }
  // The midpoint has passed and the new screen is still to be put in place.
  bool swapDue() const;
  // Hands over the new screen (once; empty afterwards).
  RefPtr<Scene> takeNext();
  bool finished() const;
  void reset();
  uint8_t blackAlpha() const;

 private:
  RefPtr<Scene> next_;
  float duration_ = 0;
  float elapsed_ = 0;
  bool active_ = false;
  bool swapped_ = false;
};

}  // namespace engine
