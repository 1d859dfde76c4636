#pragma once
// The progress record: counts home-screen builds (switching all sound on at the very first
// one) and offers the leaderboard hooks the runs call at game over. The hooks do nothing on
// this platform; they are the one seam where a leaderboard service would plug in.
// Process-wide: created on the first sharedGlobal(), ended with the application.

#include "engine/core/Ref.h"

class Global : public engine::Ref {
 public:
  static Global* sharedGlobal();

  // First step of every home-screen build: enables all sound while the count reads 0, then
  // stores the count plus one.
  void setup();
  int gameGetPlayTotal() const;
  // Writes the count and flushes.
  void gameSetPlayTotal(int total);

  // Leaderboard hooks: Vivo, Videvo and Vedu stage scores, and the coin total.
  static void GCSUbmitZuzeduScore(int score);
  static void GCSUbmitDodaridScore(int score);
  static void GCSUbmitCellScore(int score);
  static void GCSUbmitTopCoins(int coins);

 private:
  bool init() { return true; }
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  Global() = default;
};
