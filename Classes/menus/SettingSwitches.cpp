#include "menus/SettingSwitches.h"

#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/ScreenShape.h"

namespace {

GameSound& sound() {
  return *GameSound::sharedGameSound();
}

}  // namespace

void SettingSwitches::effects(bool on) {
  sound().setEffectEnable(on);
  click();  // heard only when effects are now on
}

void SettingSwitches::music(bool on) {
  sound().setMusicEnable(on);
  // The switch forgot the current music, so the same track starts again from its beginning.
  if (on) sound().playMusicBackground(assets::kHomeMp3);
  click();
}

void SettingSwitches::shape(bool keepProportions) {
  ScreenShape::setKeepProportions(keepProportions);
  click();
}

void SettingSwitches::click() {
  sound().playEffectSound(assets::kButtonMp3);
}
