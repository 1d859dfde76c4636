#pragma once
// A game that records and posts its runs through a transport the test answers by hand, and a
// Vivo run played to its result panel by a player who only taps to start it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "harness/Harness.h"
#include "run/StageScenes.h"
#include "run/SurviveScene.h"
#include "scores/ScoreClient.h"

// What the game sent, and the answers the test has for it.
struct Wire {
  std::vector<ScoreRequest> sent;
  std::vector<ScoreAnswer> answers;
};

class FakeTransport : public ScoreTransport {
 public:
  explicit FakeTransport(std::shared_ptr<Wire> wire) : wire_(std::move(wire)) {}
  void send(const ScoreRequest& request) override { wire_->sent.push_back(request); }
  std::vector<ScoreAnswer> collect() override { return std::exchange(wire_->answers, {}); }

 private:
  std::shared_ptr<Wire> wire_;
};

class ScoresFixture : public ::testing::Test {
 protected:
  void SetUp() override { connect(); }

  void connect() {
    client = std::make_unique<ScoreClient>(harness.engine(), std::make_unique<FakeTransport>(wire));
    client->attach();
  }
  // The game closes and starts again on the same data folder.
  void restartGame() {
    client.reset();
    harness.restart();
    connect();
  }
  // A Vivo run on `seed`, from its screen to its result panel.
  SurviveScene* playToPanel(uint64_t seed = 42) {
    harness.show(StageScenes::forStage(1, seed));
    auto* run = harness.find<SurviveScene>();
    EXPECT_NE(run, nullptr);
    harness.tap({480, 450});
    for (int second = 0; second < 90 && run->playState != SurviveScene::kOver; ++second)
      harness.advance(1);
    EXPECT_EQ(run->playState, SurviveScene::kOver);
    harness.advance(3.5f);
    return run;
  }
  // Answers the last request sent, then steps once so that the game takes the answer in.
  void answer(int status, const nlohmann::json& body = nlohmann::json::object()) {
    ASSERT_FALSE(wire->sent.empty());
    wire->answers.push_back({wire->sent.back().id, status, body.dump()});
    harness.step();
  }
  void passSeconds(int64_t seconds) {
    harness.engine().clock().advance(seconds);
    harness.step();
  }
  nlohmann::json lastPost() const { return nlohmann::json::parse(wire->sent.back().body); }

  harness::Harness harness;
  std::shared_ptr<Wire> wire = std::make_shared<Wire>();
  std::unique_ptr<ScoreClient> client;
};
