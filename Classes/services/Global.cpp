/*
 * Keeps the count of home-screen builds in the settings store and passes run results on to
 * whatever sink is installed. The static hooks reach the sink through sharedGlobal(), so the first
 * hook called creates the instance if nothing has yet, and each tests the sink for null before
 * using it. The stage hooks differ only in the number, 1 to 3, that they hand to submitStage().
 */
#include "services/Global.h"

#include "services/GameSound.h"
#include "services/ProcessSingleton.h"
#include "services/SaveKeys.h"

Global* Global::sharedGlobal() {
  return ProcessSingleton<Global>::get();
}

void Global::setup() {
  // Read before the new count is stored: once that is done, the 0 that marks the first build is
  // gone.
  const int total = gameGetPlayTotal();
  // Only the very first home screen after installation switches all sound on.
  if (total == 0) GameSound::sharedGameSound()->enable();
  gameSetPlayTotal(SaveKeys::countUp(total, 1));
}

int Global::gameGetPlayTotal() const {
  return SaveKeys::read(SaveKeys::kPlayTotal);
}

void Global::gameSetPlayTotal(int total) {
  SaveKeys::write(SaveKeys::kPlayTotal, total);
  SaveKeys::flush();
}

// Without a sink the results go nowhere, as on a platform without a leaderboard service.
void Global::submitStage(int stage, int score) {
  if (ScoreSink* sink = sharedGlobal()->sink_) sink->stageScore(stage, score);
}

void Global::GCSUbmitZuzeduScore(int score) {
  submitStage(1, score);
}

void Global::GCSUbmitDodaridScore(int score) {
  submitStage(2, score);
}

void Global::GCSUbmitCellScore(int score) {
  submitStage(3, score);
}

void Global::GCSUbmitTopCoins(int coins) {
  if (ScoreSink* sink = sharedGlobal()->sink_) sink->topCoins(coins);
}

void Global::runOpening() {
  if (ScoreSink* sink = sharedGlobal()->sink_) sink->runOpening();
}

void Global::runEntered(int stage) {
  if (ScoreSink* sink = sharedGlobal()->sink_) sink->runEntered(stage);
}

std::string Global::resultLine() {
  const ScoreSink* sink = sharedGlobal()->sink_;
  return sink ? sink->resultLine() : std::string();
}
