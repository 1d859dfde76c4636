#pragma once
// What the sound, music and screen-shape switches do, wherever they are pressed (the home and
// options screens): each saves the new state, and the button's click follows it.

class SettingSwitches {
 public:
  static void effects(bool on);
  // Turning music on starts the home screen's track afresh.
  static void music(bool on);
  static void shape(bool keepProportions);
  // The click every other switch makes.
  static void click();
};
