#include "services/Global.h"

#include "services/GameSound.h"
#include "services/ProcessSingleton.h"
#include "services/SaveKeys.h"

Global* Global::sharedGlobal() {
  return ProcessSingleton<Global>::get();
}

void Global::setup() {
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

// No leaderboard service on this platform; these are where one would receive the results.
void Global::GCSUbmitZuzeduScore(int) {}
void Global::GCSUbmitDodaridScore(int) {}
void Global::GCSUbmitCellScore(int) {}
void Global::GCSUbmitTopCoins(int) {}
