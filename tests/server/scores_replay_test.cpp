// The replaying side: the game's hooks reach a score sink at each game over, and a replay in
// the service's child process reaches what the game itself reports for the same recording.

#include <cstdlib>
#include <fstream>

#include "ScoresFixture.h"
#include "harness/Harness.h"
#include "run/SurviveScene.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"
#include "services/Global.h"

namespace scores_test {
namespace {

// Follows a finished run from the game to the score service from two sides. A recording sink keeps
// the hook calls in the order they arrive, and a scene played in the harness until it is over must
// deliver the same score and coins that the run object holds. On the replay side one recording
// text goes both to the game program and to the verifier, and the two reports are compared field
// by field. The last tests separate a recording that cannot be read from a service that cannot
// start its program, by means of serviceFault.
struct Heard : Global::ScoreSink {
  void stageScore(int stage, int score) override { calls.push_back({"stage", stage, score}); }
  // The hook brings no stage, so 0 fills the field, and expected lists must carry the same 0.
  void topCoins(int coins) override { calls.push_back({"coins", 0, coins}); }
  struct Call {
    std::string hook;
    int stage;
    int value;
    // Comparing whole call lists with EXPECT_EQ needs this operator.
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
};

// Ties the stage number that is reported to the scene that plays it and to the screen name a
// recording carries. The screen also becomes the test's name suffix, so it must stay free of
// spaces and punctuation.
struct StageScreen {
  int stage;
  engine::RefPtr<engine::Scene> (*scene)();
  const char* screen;
};

class ScoreSinkTest : public testing::TestWithParam<StageScreen> {};

TEST_P(ScoreSinkTest, TheResultPanelHandsTheRunsResultToTheSink) {
  harness::Harness h;
  h.show(GetParam().scene());
  auto* run = h.find<SurviveScene>();
  ASSERT_NE(run, nullptr);
  Heard heard;
  Global::sharedGlobal()->setScoreSink(&heard);
  h.tap({480, 450});
  // At most 60 simulated seconds are played, so a run that does not end fails the next assertion
  // instead of looping on.
  for (int second = 0; second < 60 && run->playState != SurviveScene::kOver; ++second)
    h.advance(1.0f);
  ASSERT_EQ(run->playState, SurviveScene::kOver);
  EXPECT_TRUE(heard.calls.empty()) << "the hooks wait for the result panel";
  h.advance(3.5f);
  // The order counts too: the stage score must arrive before the coins.
  const std::vector<Heard::Call> expected{{"stage", GetParam().stage, run->runScore},
                                          {"coins", 0, run->coinCount}};
  EXPECT_EQ(heard.calls, expected);
  // The sink is a local object, so the global has to let go of its address before the test
  // returns.
  Global::sharedGlobal()->setScoreSink(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stages, ScoreSinkTest,
                         testing::Values(StageScreen{1, &SurviveScene::scene, "run"},
                                         StageScreen{2, &VidevoScene::scene, "videvo"},
                                         StageScreen{3, &VedaVarur::scene, "vedu"}),
                         [](const auto& info) { return std::string(info.param.screen); });

class ReplayAgreesTest : public testing::TestWithParam<StageScreen> {};

// The game's own summary of a replay (korvath-run --replay --summary): stage, score, coins.
nlohmann::json gameSummary(const std::string& recording, const ScratchFolder& scratch) {
  const auto file = scratch.path() / "run.txt";
  const auto summary = scratch.path() / "summary.json";
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // the game program opens the file.
  std::ofstream(file) << recording;
  const std::string command = std::string(KORVATH_GAME_PROGRAM) + " --replay " + file.string() +
                              " --headless --no-draw --mute --summary " + summary.string() +
                              " 2>/dev/null";
  // The function returns a value, and googletest's ASSERT macros work only in functions returning
  // void.
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(summary);
  // With exceptions turned off, a missing or malformed summary becomes a discarded value here
  // instead of a throw.
  return nlohmann::json::parse(in, nullptr, false);
}

TEST_P(ReplayAgreesTest, TheServiceSeesWhatTheGameShows) {
  Recording recording;
  recording.screen = GetParam().screen;
  // Stages 1, 2 and 3 get the seeds 41, 42 and 43.
  recording.seed = 40 + static_cast<uint64_t>(GetParam().stage);
  // Some flying on the way, so that the run is more than standing still.
  recording.events.insert(recording.events.end(), {"60 key-down space", "95 key-up space",
                                                   "150 key-down j", "152 key-up j"});
  recording.end = 1200;
  ScratchFolder scratch;
  const nlohmann::json game = gameSummary(recording.text(), scratch);
  ASSERT_EQ(game["runs"].size(), 1u) << game.dump();
  const scores::ReplayOutcome outcome = realVerifier()->replay(recording.text());
  ASSERT_TRUE(outcome.replayed) << outcome.failure;
  ASSERT_EQ(outcome.results.size(), 1u);
  EXPECT_EQ(outcome.results[0].stage, GetParam().stage);
  EXPECT_EQ(outcome.results[0].stage, game["runs"][0]["stage"]);
  EXPECT_EQ(outcome.results[0].score, game["runs"][0]["score"]);
  // A fresh saved state holds no coins: the balance at the end is what the run took.
  EXPECT_EQ(outcome.results[0].coins, game["runs"][0]["coins"]);
  // Equal to recording.end, so the replay went through the whole recording and did not stop early.
  EXPECT_EQ(outcome.steps, 1200u);
}

INSTANTIATE_TEST_SUITE_P(Stages, ReplayAgreesTest,
                         testing::Values(StageScreen{1, &SurviveScene::scene, "run"},
                                         StageScreen{2, &VidevoScene::scene, "videvo"},
                                         StageScreen{3, &VedaVarur::scene, "vedu"}),
                         [](const auto& info) { return std::string(info.param.screen); });

// The speed the run was played at reaches the service, as the game's summary shows it.
TEST(ReplayProcess, ARunPlayedSlowerIsReportedAtItsSpeed) {
  Recording recording;
  // The speed comes from the saved state stored with the recording, not from an event.
  recording.store = R"({"keyGameSpeed": 70})";
  recording.end = 2400;
  ScratchFolder scratch;
  const nlohmann::json game = gameSummary(recording.text(), scratch);
  ASSERT_EQ(game["runs"].size(), 1u) << game.dump();
  EXPECT_EQ(game["runs"][0]["speed"], 70);
  const scores::ReplayOutcome outcome = realVerifier()->replay(recording.text());
  ASSERT_TRUE(outcome.replayed) << outcome.failure;
  ASSERT_EQ(outcome.results.size(), 1u);
  EXPECT_EQ(outcome.results[0].speed, 70);
  // The speed must also survive being written as JSON and read back.
  EXPECT_EQ(scores::ReplayOutcome::fromJson(outcome.json().dump()).results[0].speed, 70);
}

TEST(ReplayProcess, ARecordingTheGameCannotReadIsNoOutcome) {
  Recording recording;
  recording.events = {"9 down 1 480"};
  const scores::ReplayOutcome outcome = realVerifier()->replay(recording.text());
  EXPECT_FALSE(outcome.replayed);
  // The recording is to blame here, so the service must not take the fault on itself.
  EXPECT_FALSE(outcome.serviceFault);
  EXPECT_NE(outcome.failure.find("line"), std::string::npos) << outcome.failure;
}

TEST(ReplayProcess, AProgramThatCannotStartIsTheServicesFault) {
  scores::ReplayProcess missing("/nonexistent/korvath-scores", "", {});
  const scores::ReplayOutcome outcome = missing.replay(Recording{}.text());
  EXPECT_FALSE(outcome.replayed);
  EXPECT_TRUE(outcome.serviceFault);
}

}  // namespace
}  // namespace scores_test
