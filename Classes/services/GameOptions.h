#pragma once
// The options screen's choices that change how the game plays and looks: the run's speed,
// swapped hands, hold to fire, fewer flashes and the vibration. Each is saved with the settings
// and read from there each time; absent, each plays as the game always has (fewer flashes then
// follows the platform's wish for less motion). A saved value the game cannot use reads as the
// nearest one it can, and that repair is saved.

#include <array>

class GameOptions {
 public:
  // The run's speeds the player may choose, in percent of full speed, fastest first.
  static constexpr std::array<int, 5> kSpeeds{100, 90, 80, 70, 60};

  static int gameSpeed();
  // The share of real time the run lives at (1 at full speed).
  static float runTimeScale();
  // The next speed of kSpeeds after the current one, round to the first again.
  static int nextSpeed(int percent);
  static void setGameSpeed(int percent);
  // Jump on the right, attack and the staff on the left.
  static bool swappedHands();
  static void setSwappedHands(bool on);
  // Holding attack keeps firing.
  static bool holdToFire();
  static void setHoldToFire(bool on);
  // The hurt flash, blinks and bursts drawn gently.
  static bool fewerFlashes();
  static void setFewerFlashes(bool on);
  // The game pad's rumble and the phone's buzz.
  static bool vibration();
  static void setVibration(bool on);
};
