#pragma once
// The progress record: counts home-screen builds (switching all sound on at the very first
// one) and offers the leaderboard hooks the runs call at game over. The hooks do nothing on
// their own; a host with a leaderboard service installs a score sink, and the hooks forward
// each run's result to it, as the run hooks tell it where each run begins. Process-wide:
// created on the first sharedGlobal(), ended with the application (and the sink with it).

#include <string>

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
  // hook, then the coin hook with the coin balance it ends with. A sink that records the runs
  // also hears where each begins: its screen being built (before it draws anything from the
  // game's random source) and its first entry, and it gives the result panel a line to show.
  class ScoreSink {
   public:
    virtual ~ScoreSink() = default;
    virtual void stageScore(int stage, int score) = 0;
    virtual void topCoins(int coins) = 0;
    virtual void runOpening() {}
    virtual void runEntered(int /*stage*/) {}
    virtual std::string resultLine() const { return {}; }
  };
  // The sink is not owned and must outlive the application or be taken away (nullptr) first.
  void setScoreSink(ScoreSink* sink) { sink_ = sink; }
  ScoreSink* scoreSink() const { return sink_; }

  // Leaderboard hooks: Vivo, Videvo and Vedu stage scores, and the coin total.
  static void GCSUbmitZuzeduScore(int score);
  static void GCSUbmitDodaridScore(int score);
  static void GCSUbmitCellScore(int score);
  static void GCSUbmitTopCoins(int coins);
  // Run hooks, forwarded to the sink as above; the panel's line is empty without one.
  static void runOpening();
  static void runEntered(int stage);
  static std::string resultLine();

 private:
  static void submitStage(int stage, int score);
  bool init() { return true; }
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  Global() = default;
  ScoreSink* sink_ = nullptr;
};
