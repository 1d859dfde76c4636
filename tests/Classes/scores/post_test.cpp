// A run's game over posts the run: its recording from its screen's first step, the claim the
// result panel shows, the player; the service's answer becomes the panel's line, and what it
// cannot take now waits in the data folder for a later try.
#include <fstream>

#include "engine/core/BitmapLabel.h"
#include "engine/core/ReplayFile.h"
#include "engine/core/SettingsStore.h"
#include "scores/PlayerIdentity.h"
#include "scores/PostQueue.h"
#include "scores_fixture.h"
#include "services/SaveKeys.h"

namespace {

using nlohmann::json;

// The texts of the bitmap labels on the running screen.
bool shows(engine::Node* node, const std::string& text) {
  // Walks the tree depth first and compares whole texts. A label counts even when it is hidden, so
  // this shows that the text is set, not that it can be seen.
  if (auto* label = dynamic_cast<engine::BitmapLabel*>(node))
    if (label->text() == text) return true;
  for (const auto& child : node->children())
    if (shows(child.get(), text)) return true;
  return false;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ScorePost : public ScoresFixture {};

TEST_F(ScorePost, AGameOverPostsTheRunTheResultPanelShows) {
  SurviveScene* run = playToPanel(42);
  ASSERT_EQ(wire->sent.size(), 1u);
  EXPECT_EQ(wire->sent[0].method, "POST");
  EXPECT_EQ(wire->sent[0].path, "/api/runs");
  const json post = lastPost();
  EXPECT_EQ(post["player"], PlayerIdentity::id());
  EXPECT_EQ(post["name"], PlayerIdentity::defaultName(PlayerIdentity::id()));
  // Compares the claim as a whole, so an extra or missing field fails too.
  EXPECT_EQ(post["claim"],
            (json{{"stage", 1}, {"score", run->runScore}, {"coins", run->coinCount}}));

  std::string error, warning;
  const auto recording =
      engine::ReplayFile::parse(post["recording"].get<std::string>(), error, warning);
  // Stops here when parsing fails, because the lines below dereference the result.
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->seed, 42u);
  EXPECT_EQ(recording->screen, "run");
  ASSERT_TRUE(recording->endStep);
  ASSERT_FALSE(recording->events.empty());
  // The tap that started the run, counted from the screen's first step.
  EXPECT_EQ(recording->events.front().step, 0u);
  EXPECT_EQ(recording->events.front().event.type, engine::InputEvent::Type::TouchDown);
  // An event at or after the end step would never be played back.
  EXPECT_LT(recording->events.back().step, *recording->endStep);
  EXPECT_EQ(post["recording"].get<std::string>().find(PlayerIdentity::id()), std::string::npos)
      << "who the player is stays out of a recording anyone may download";
  EXPECT_TRUE(shows(harness.running(), ScoreClient::kSending));
}

TEST_F(ScorePost, TheRunStartsFromTheSavedStateItWasBuiltOn) {
  // Set before the run is built: the recording has to carry the state the run began with, or a
  // replay would start from other values.
  harness.engine().store().setInt(SaveKeys::kCoins.name, 250);
  playToPanel();
  std::string error, warning;
  const auto recording =
      engine::ReplayFile::parse(lastPost()["recording"].get<std::string>(), error, warning);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(json::parse(recording->store)[SaveKeys::kCoins.name], 250);
}

// One answer of the service and its two effects: whether the post remains queued, and the line
// shown on the panel.
struct Answer {
  const char* name;
  int status;
  const char* body;
  bool staysQueued;
  const char* line;
};

class ScoreAnswers : public ScoresFixture, public testing::WithParamInterface<Answer> {};

TEST_P(ScoreAnswers, TheAnswerDecidesThePostAndThePanelsLine) {
  playToPanel();
  answer(GetParam().status, json::parse(GetParam().body));
  EXPECT_EQ(client->queue().posts().size(), GetParam().staysQueued ? 1u : 0u);
  EXPECT_EQ(client->resultLine(), GetParam().line);
  // The client has its line at once, but the label on the panel catches up a little later.
  harness.advance(0.2f);
  EXPECT_TRUE(shows(harness.running(), GetParam().line)) << "the panel's line follows";
}

// A final word, whether accepted or refused for its content (400, 413, 422), takes the post out of
// the queue. Pending, busy and unreachable keep it. A 404 counts as unreachable, so a missing
// service does not cost the player a run. With both ranks given, today's is shown: "#12 today" and
// not "#40".
INSTANTIATE_TEST_SUITE_P(
    Statuses, ScoreAnswers,
    testing::Values(
        Answer{"Accepted", 200,
               R"({"verdict":"accepted","run":9,"rank":40,"today_rank":null,"daily":null})", false,
               "#40"},
        Answer{"AcceptedDaily", 200,
               R"({"verdict":"accepted","run":9,"rank":40,"today_rank":12,"daily":"2026-11-01"})",
               false, "#12 today"},
        Answer{"Pending", 202, R"({"verdict":"pending","run":9})", true, ScoreClient::kChecking},
        Answer{"Rejected", 422,
               R"({"verdict":"rejected","reason":"the recording was already posted"})", false,
               "refused: the recording was already posted"},
        Answer{"BadPost", 400, R"({"error":"the name must be 1 to 16 printable characters"})",
               false, "refused: the name must be 1 to 16 printable characters"},
        Answer{"TooLarge", 413, R"({"error":"the post is larger than 1 MiB"})", false,
               "refused: the post is larger than 1 MiB"},
        Answer{"OverTheRate", 429, R"({"error":"too many posts"})", true, ScoreClient::kBusy},
        Answer{"ServiceDown", 503, R"({"error":"try again later"})", true, ScoreClient::kBusy},
        Answer{"NoService", 404, R"({})", true, ScoreClient::kOffline},
        Answer{"NoConnection", 0, R"({})", true, ScoreClient::kOffline}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScorePost, APendingVerdictIsAskedForLater) {
  playToPanel();
  answer(202, {{"verdict", "pending"}, {"run", 7}});
  // One second short of the wait nothing may be sent; the next second brings the question.
  passSeconds(ScoreClient::kVerdictAsk - 1);
  EXPECT_EQ(wire->sent.size(), 1u);
  passSeconds(1);
  ASSERT_EQ(wire->sent.size(), 2u);
  // The service already has the run, so the client asks about number 7 with a GET instead of
  // posting the recording again.
  EXPECT_EQ(wire->sent[1].method, "GET");
  EXPECT_EQ(wire->sent[1].path, "/api/runs/7");
  answer(200, {{"verdict", "accepted"},
               {"run", 7},
               {"rank", 3},
               {"today_rank", nullptr},
               {"daily", nullptr}});
  EXPECT_EQ(client->resultLine(), "#3");
  EXPECT_TRUE(client->queue().posts().empty());
}

TEST_F(ScorePost, RetriesBackOffUntilTheServiceAnswers) {
  playToPanel();
  // Without an answer the waits double, up to ten minutes.
  for (int64_t wait : {10, 20, 40, 80, 160, 320, 600, 600}) {
    const size_t sent = wire->sent.size();
    // Fails the request sent last, which starts the next wait.
    answer(0);
    passSeconds(wait - 1);
    EXPECT_EQ(wire->sent.size(), sent) << "not before " << wait << " s";
    passSeconds(1);
    EXPECT_EQ(wire->sent.size(), sent + 1) << "after " << wait << " s";
  }
  // A retry sends the very same body, so the service can recognise a run it has already received.
  EXPECT_EQ(wire->sent.back().body, wire->sent.front().body);
}

TEST_F(ScorePost, ARefusalForTheRateWaitsAMinute) {
  playToPanel();
  // Refused for the rate, the post waits kRateRetry instead of starting the doubling waits that
  // follow a lost connection.
  answer(429, {{"error", "too many posts"}});
  passSeconds(ScoreClient::kRateRetry - 1);
  EXPECT_EQ(wire->sent.size(), 1u);
  passSeconds(1);
  EXPECT_EQ(wire->sent.size(), 2u);
}

TEST_F(ScorePost, TheQueueOutlivesARestart) {
  playToPanel();
  const std::string body = wire->sent.back().body;
  answer(0);
  // Only what was written to the data folder survives this, so the run must have been saved before
  // the restart.
  restartGame();
  // The restarted game sends the saved run by itself, with no new game over to set it off.
  passSeconds(ScoreClient::kFirstRetry);
  ASSERT_FALSE(wire->sent.empty());
  EXPECT_EQ(wire->sent.back().body, body) << "the run waiting from before is sent";
}

TEST_F(ScorePost, TheOldestRunWaitingGoesFirst) {
  playToPanel(1);
  // The first run fails and begins its wait, which must not hold up the second.
  answer(0);
  playToPanel(2);
  // The first run's retry is not due yet; the new run goes at once.
  ASSERT_EQ(wire->sent.size(), 2u);
  answer(200, {{"verdict", "accepted"}, {"run", 2}, {"rank", 5}});
  EXPECT_EQ(client->resultLine(), "#5");
  passSeconds(ScoreClient::kFirstRetry);
  ASSERT_EQ(wire->sent.size(), 3u);
  // Matching bodies show that the third request is the first run's retry.
  EXPECT_EQ(wire->sent[2].body, wire->sent[0].body);
  answer(200, {{"verdict", "accepted"}, {"run", 1}, {"rank", 9}});
  // Rank 9 belongs to the older run; the panel on the screen is about the second one, so its "#5"
  // has to stay.
  EXPECT_EQ(client->resultLine(), "#5") << "the panel tells the last run's answer";
}

TEST_F(ScorePost, AQueueThatCannotBeReadIsLeftAndTheGamePlaysOn) {
  // The client goes first, so that the one made by connect() is the one to read the damaged file.
  client.reset();
  std::ofstream(harness.dataDir() / PostQueue::kFileName) << "[{\"post\": 3}, 17, ";
  connect();
  playToPanel();
  // Just the new run is queued: nothing was taken from the broken text, and the queue still
  // accepts posts.
  EXPECT_EQ(client->queue().posts().size(), 1u);
}

TEST(PostQueueBounds, TheOldestRunsGoPastTheCap) {
  harness::Harness harness;
  PostQueue queue(harness.dataDir().string(), harness.engine().log());
  // Adds three runs more than the cap, so runs 0 to 2 are pushed out and "run 3" becomes the
  // oldest.
  for (int i = 0; i < static_cast<int>(PostQueue::kMaxRuns) + 3; ++i)
    queue.add({{"recording", "run " + std::to_string(i)}}, 0);
  ASSERT_EQ(queue.posts().size(), PostQueue::kMaxRuns);
  EXPECT_EQ(queue.posts().front().post["recording"], "run 3");
  // A second queue on the same folder sees what the first one wrote, so each add has to reach the
  // disk without a separate save.
  PostQueue reread(harness.dataDir().string(), harness.engine().log());
  EXPECT_EQ(reread.posts().size(), PostQueue::kMaxRuns);
  // The last of 53 runs, numbered from 0, is still at the back, so the order survives the file.
  EXPECT_EQ(reread.posts().back().post["recording"], "run 52");
}

TEST(PostQueueBounds, RunsOverTheBytesCapGoToo) {
  harness::Harness harness;
  PostQueue queue(harness.dataDir().string(), harness.engine().log());
  // Three texts of a third each stay within the cap; the fourth goes over it and costs one run,
  // although the count is far below kMaxRuns.
  const std::string big(PostQueue::kMaxBytes / 3, 'x');
  for (int i = 0; i < 4; ++i) queue.add({{"recording", big}}, 0);
  EXPECT_EQ(queue.posts().size(), 3u);
}

}  // namespace
