#pragma once
// A run of any stage shown through the harness, started, with every sound on; draws can be
// scripted right before the rule under test runs.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "harness/Harness.h"
#include "run/SurviveScene.h"
#include "services/GameSound.h"

class RulesFixture : public ::testing::Test {
 public:
  using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;

 protected:
  void SetUp() override { open(SurviveScene::scene); }

  void open(const SceneFactory& factory) {
    GameSound::sharedGameSound()->enable();
    harness.show(factory());
    run = harness.find<SurviveScene>();
    ASSERT_NE(run, nullptr);
    harness.tap({480, 450});
  }
  void script(std::initializer_list<uint32_t> draws) { harness.engine().random().script(draws); }
  int effects(const std::string& file) { return harness.audio().count("effect", file); }
  Korvath& hero() { return *run->hero; }

  harness::Harness harness;
  SurviveScene* run = nullptr;
};
