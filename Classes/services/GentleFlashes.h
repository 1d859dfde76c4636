#pragma once
// The run's blinks and its hurt flash, drawn gently when the player asks for fewer flashes:
// then nothing blinks more than twice a second (a blink quicker than that shows steadily), and the
// hurt flash is a soft shade that comes and goes once rather than a full red flash.

#include "engine/core/Action.h"
#include "engine/core/Ref.h"

class GentleFlashes {
 public:
  // Blinks `times` times over `seconds`; with fewer flashes, at most twice a second, over the
  // same time.
  static engine::RefPtr<engine::Action> blink(float seconds, int times);
  // The hurt flash's picture coming and going.
  static engine::RefPtr<engine::Action> hurtFlash();
};
