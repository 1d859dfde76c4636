#include "services/GentleFlashes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Act.h"
#include "services/GameOptions.h"

using Act = engine::Act;

namespace {

// Two a second stays clear of the three a second that can harm photosensitive players.
constexpr float kGentleBlinksPerSecond = 2;
// The gentle hurt flash: a faint shade, slow to come and slower to go.
constexpr uint8_t kGentleOpacity = 60;
constexpr float kGentleRise = 0.3f;
constexpr float kGentleFall = 0.9f;

}  // namespace

engine::RefPtr<engine::Action> GentleFlashes::blink(float seconds, int times) {
  if (!GameOptions::fewerFlashes()) return Act::blink(seconds, times);
  // The same length of time, so whatever waits for the blink still comes when it did.
  const int most = static_cast<int>(std::floor(seconds * kGentleBlinksPerSecond));
  if (most < 1) return Act::delay(seconds);  // too quick for even one: shown steadily
  return Act::blink(seconds, std::min(times, most));
}

engine::RefPtr<engine::Action> GentleFlashes::hurtFlash() {
  if (!GameOptions::fewerFlashes()) return Act::sequence({Act::fadeIn(0.2f), Act::fadeOut(0.5f)});
  // From wherever the last one left it, so hits close together make no new flash.
  return Act::sequence({Act::fadeTo(kGentleRise, kGentleOpacity), Act::fadeTo(kGentleFall, 0)});
}
