#pragma once
// The player's choice of how the game's picture meets the screen: stretched over all of it
// (the default), or keeping the game's own proportions, centred, with the picture continued
// into the bands beside it. The choice is saved with the settings and read each time.

class ScreenShape {
 public:
  static bool keepsProportions();
  // Saves the choice and shows it at once.
  static void setKeepProportions(bool on);
  // The saved choice onto the engine's view (at launch).
  static void apply();
};
