#pragma once
// The progress record: counts home-screen builds (switching all sound on at the very first
// one) and offers the leaderboard hooks the runs call at game over. The hooks do nothing on
// their own; a host with a leaderboard service installs a score sink, and the hooks forward
// each run's result to it. Process-wide: created on the first sharedGlobal(), ended with the
// application (and the sink with it).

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

  // Receives what the leaderboard hooks are given. A run's game over calls its stage's score
  // hook, then the coin hook with the coin balance it ends with.
  class ScoreSink {
   public:
    virtual ~ScoreSink() = default;
    virtual void stageScore(int stage, int score) = 0;
    virtual void topCoins(int coins) = 0;
  };
  // The sink is not owned and must outlive the application or be taken away (nullptr) first.
  void setScoreSink(ScoreSink* sink) { sink_ = sink; }

  // Leaderboard hooks: Vivo, Videvo and Vedu stage scores, and the coin total.
  static void GCSUbmitZuzeduScore(int score);
  static void GCSUbmitDodaridScore(int score);
  static void GCSUbmitCellScore(int score);
  static void GCSUbmitTopCoins(int coins);

 private:
  static void submitStage(int stage, int score);
  bool init() { return true; }
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  Global() = default;
  ScoreSink* sink_ = nullptr;
};
