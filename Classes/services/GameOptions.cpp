/*
 * Reads and writes the player's choices through SaveKeys, keeping no copy here, so a change shows
 * at the next read. Setters flush at once. Speeds are whole percents, turned into a fraction for
 * the run.
 */
#include "services/GameOptions.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "services/SaveKeys.h"

namespace {

void save(const SavedKey<bool>& key, bool on) {
  SaveKeys::write(key, on);
  SaveKeys::flush();
}

}  // namespace

int GameOptions::gameSpeed() {
  const int saved = SaveKeys::read(SaveKeys::kGameSpeed);
  // Within the range; between two of the speeds, the nearer (the faster of two as near).
  int nearest = kSpeeds.front();
  // The strict comparison keeps the earlier, faster speed on a tie: a saved 85 is 5 from both 90
  // and 80, and gives 90.
  for (int speed : kSpeeds)
    if (std::abs(speed - saved) < std::abs(nearest - saved)) nearest = speed;
  if (nearest != saved) SaveKeys::write(SaveKeys::kGameSpeed, nearest);
  return nearest;
}

float GameOptions::runTimeScale() {
  // The cast comes before the division, as 70 / 100 in integers would be 0 instead of 0.7.
  return static_cast<float>(gameSpeed()) / 100;
}

int GameOptions::nextSpeed(int percent) {
  const auto at = std::find(kSpeeds.begin(), kSpeeds.end(), percent);
  // Both the last speed and a percent not in the list lead to the first; testing for the end first
  // keeps at + 1 valid.
  if (at == kSpeeds.end() || at + 1 == kSpeeds.end()) return kSpeeds.front();
  return *(at + 1);
}

void GameOptions::setGameSpeed(int percent) {
  SaveKeys::write(SaveKeys::kGameSpeed, percent);
  SaveKeys::flush();
}

bool GameOptions::swappedHands() {
  return SaveKeys::read(SaveKeys::kSwapHands);
}

void GameOptions::setSwappedHands(bool on) {
  save(SaveKeys::kSwapHands, on);
}

bool GameOptions::holdToFire() {
  return SaveKeys::read(SaveKeys::kHoldToFire);
}

void GameOptions::setHoldToFire(bool on) {
  save(SaveKeys::kHoldToFire, on);
}

bool GameOptions::fewerFlashes() {
  return SaveKeys::read(SaveKeys::kFewerFlashes,
                        engine::Engine::get().config().prefersReducedMotion);
}

void GameOptions::setFewerFlashes(bool on) {
  save(SaveKeys::kFewerFlashes, on);
}

bool GameOptions::vibration() {
  return SaveKeys::read(SaveKeys::kVibration);
}

void GameOptions::setVibration(bool on) {
  save(SaveKeys::kVibration, on);
}
