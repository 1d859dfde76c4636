#pragma once
// How many drawing-buffer pixels the browser's canvas gets per CSS pixel. A phone's browser
// fills every pixel of the buffer each frame, so when frames run late (fewer than 55 a second
// over two seconds) the density steps down, never below one buffer pixel per CSS pixel; when
// frames come on time again it steps back up, at most once every few seconds, and waits
// longer each time a step up has had to be taken back. One long gap between two frames (a
// hidden page, a screen being built) says nothing about the buffer and starts the count anew;
// long frames one after another are late frames like any others.

class DrawingDensity {
 public:
  static constexpr double kCountSeconds = 2;
  static constexpr double kLateRate = 55;  // frames a second
  static constexpr double kOnTimeRate = 58;
  static constexpr double kStep = 0.8;  // each step down keeps this much of the density
  static constexpr double kFirstWaitSeconds = 4;
  static constexpr double kLongestWaitSeconds = 64;
  static constexpr double kGapSeconds = 0.25;

  // The densest the buffer may be: the screen's own, within the buffer's cap. The steps taken
  // so far stay, from the new top.
  void setHighest(double density);
  double density() const;
  // A display frame begins at `seconds` (any steady clock). True when density() has changed.
  bool frame(double seconds);

 private:
  double at(int level) const;
  bool stepDown(double now);
  bool stepUp(double now);

  double highest_ = 1;
  int level_ = 0;  // steps down from the highest
  double countStart_ = -1;
  double lastFrame_ = -1;
  bool longFrame_ = false;  // the last frame came more than kGapSeconds after the one before
  int frames_ = 0;
  double lastChange_ = -1;
  bool trying_ = false;  // stepped up, and not yet seen to hold
  double wait_ = kFirstWaitSeconds;
};
