#pragma once
// The calls the game makes into the host shell, by name: static methods of the host activity
// on a phone. The browser's shell answers the vibration and the screen kept on; other hosts
// only record them.

class HostActivity {
 public:
  // The two advertising calls of the home screen.
  static void showAdv();
  static void showFullAdv();
  // A short buzz of the phone.
  static void vibrate(int milliseconds);
  // While on, the screen does not dim or lock by itself.
  static void keepScreenOn(bool on);
};
