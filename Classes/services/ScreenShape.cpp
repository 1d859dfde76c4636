/*
 * Saves the proportions switch and sets the engine's fit from it. apply() reads the choice back
 * from the store, so setKeepProportions() must write before calling it.
 */
#include "services/ScreenShape.h"

#include "engine/core/Engine.h"
#include "services/SaveKeys.h"

bool ScreenShape::keepsProportions() {
  return SaveKeys::read(SaveKeys::kKeepProportions);
}

void ScreenShape::setKeepProportions(bool on) {
  SaveKeys::write(SaveKeys::kKeepProportions, on);
  SaveKeys::flush();
  apply();
}

void ScreenShape::apply() {
  engine::Engine::get().setFit(keepsProportions() ? engine::Fit::KeepProportions
                                                  : engine::Fit::Exact);
}
