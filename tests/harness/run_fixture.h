#pragma once
// A Vivo-stage run shown through the harness, with every sound switched on so that the
// recorded effects can be checked.

#include <gtest/gtest.h>

#include <string>

#include "harness/Harness.h"
#include "run/SurviveScene.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"

class RunFixture : public ::testing::Test {
 protected:
  // A point on the open field, away from every button.
  static constexpr engine::Vec2 kOpenField{480, 450};
  static constexpr engine::Vec2 kPausePoint = ButtonLayout::kPause;
  static constexpr engine::Vec2 kAttackPoint = ButtonLayout::kAttack;
  static constexpr engine::Vec2 kJumpPoint = ButtonLayout::kJump;

  void SetUp() override { open(); }

  // Builds a fresh run, e.g. after the test changed the store.
  void open() {
    GameSound::sharedGameSound()->enable();
    harness.show(SurviveScene::scene());
    run = harness.find<SurviveScene>();
    ASSERT_NE(run, nullptr);
  }
  void startRun() { harness.tap(kOpenField); }
  int effects(const std::string& file) { return harness.audio().count("effect", file); }
  Korvath& hero() { return *run->hero; }

  harness::Harness harness;
  SurviveScene* run = nullptr;
};
