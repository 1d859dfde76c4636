#pragma once
// The run's status line and buttons: builds them into the scene's fields, and shows, hides and
// renumbers them as the run goes.

#include "engine/core/BitmapLabel.h"
#include "engine/core/MenuItem.h"

class SurviveScene;

class RunHud {
 public:
  explicit RunHud(SurviveScene& scene) : scene_(scene) {}
  // The hud layer, its two menus and the pause, attack, jump and skill buttons; all but the
  // pause button wait hidden for the start of the run. With swapped hands, jump is on the right
  // and attack and the staff on the left.
  void addButtons();
  // The lives, wave, score and coin icons and numbers along the top edge.
  void addStatusLine();
  // Under the lives, while the run plays below full speed: its speed.
  void addSpeedMark();

  static void showNumber(engine::BitmapLabel& label, int value);
  static void showButton(engine::MenuItem& item, bool enabled);
  static void hideButton(engine::MenuItem& item);

 private:
  SurviveScene& scene_;
};
