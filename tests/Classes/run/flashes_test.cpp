// Fewer flashes, measured on the drawn frames: in the moments that flash the most (the hero
// hurt again and again, the transformation from its pick-up to its end, a boss's death), no
// large part of the screen flashes more than three times a second once the player asks for
// fewer flashes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FlashMeter.h"
#include "actors/Enemy.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "harness/Harness.h"
#include "run/SurviveScene.h"
#include "services/GameOptions.h"
#include "services/GameSound.h"

namespace {

struct Moment {
  const char* name;
  float seconds;
  // Sets the moment up on a running run.
  std::function<void(SurviveScene&)> begin;
  // Each step of it, with the step's number.
  std::function<void(SurviveScene&, int)> during;
};

const Moment kMoments[] = {
    {"hurt_five_times_a_second", 3, [](SurviveScene& run) { run.lives = 99; },
     [](SurviveScene& run, int step) {
       if (step % 12 == 0 && step < 120) run.heroOnDamage(1);
     }},
    {"the_transformation",
     13,
     [](SurviveScene& run) {
       run.transformItem->setVisible(true);
       run.transformItem->setPosition(run.hero->position());
     },
     {}},
    {"a_boss_death", 4,
     [](SurviveScene& run) {
       run.genBoss();
       Enemy& boss = *run.enemies.back();
       boss.setPosition(run.hero->x() + 420, 380);
     },
     [](SurviveScene& run, int step) {
       if (step != 40) return;
       Enemy& boss = *run.enemies.back();
       boss.onAttackWithDamage(static_cast<float>(boss.hp));
       run.enemyDie(boss);
     }},
};

// The largest share of the screen that flashed more than three times in a second of the
// moment, with fewer flashes on or off.
float worstShare(const Moment& moment, bool fewer) {
  harness::Options options;
  options.draw = true;
  harness::Harness h(std::move(options));
  GameSound::sharedGameSound()->enable();
  GameOptions::setFewerFlashes(fewer);
  h.show(SurviveScene::scene());
  h.step();
  auto* run = h.find<SurviveScene>();
  h.tap({480, 450});
  h.advance(1);
  harness::FlashMeter meter(dynamic_cast<engine::SdlBackend&>(h.engine().backend()));
  moment.begin(*run);
  const int steps = static_cast<int>(moment.seconds * 60);
  for (int i = 0; i < steps; ++i) {
    if (moment.during) moment.during(*run, i);
    h.step();
    meter.sample();
  }
  return meter.worstShare(3);
}

class Flashes : public testing::TestWithParam<Moment> {};

TEST_P(Flashes, FewerFlashesKeepEveryLargeAreaToThreeASecond) {
  EXPECT_LE(worstShare(GetParam(), true), harness::FlashMeter::kLargeShare);
}

INSTANTIATE_TEST_SUITE_P(Moments, Flashes, testing::ValuesIn(kMoments),
                         [](const auto& info) { return std::string(info.param.name); });

// The meter sees what fewer flashes takes away: hurt that often, the hurt flash as it always
// was flashes a large part of the screen too often.
TEST(FlashMeter, SeesTheHurtFlashAsItAlwaysWas) {
  EXPECT_GT(worstShare(kMoments[0], false), harness::FlashMeter::kLargeShare);
}

}  // namespace
