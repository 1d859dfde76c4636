// Posts over HTTP with the real replays, against both stores: an honest run is accepted,
// every kind of forgery is refused with its reason and leaves nothing behind, a slow verdict
// comes later, and the rate limits hold.

#include <map>

#include "ScoresFixture.h"

namespace scores_test {
namespace {

// A run that is tapped into and then left alone: the hero runs into the first enemies and
// the result panel shows a few seconds later.
Recording idleRun(uint64_t seed = 7) {
  Recording recording;
  recording.seed = seed;
  recording.end = 1500;
  return recording;
}

// What a recording really reaches, replayed once per text for the whole test program.
scores::RunResult truth(const std::string& text) {
  static std::mutex mutex;
  static std::map<std::string, scores::RunResult> known;
  std::lock_guard lock(mutex);
  if (!known.count(text)) {
    const auto outcome = realVerifier()->replay(text);
    EXPECT_TRUE(outcome.replayed) << outcome.failure;
    EXPECT_EQ(outcome.results.size(), 1u);
    known[text] = outcome.results.empty() ? scores::RunResult{} : outcome.results[0];
  }
  return known[text];
}

class PostsTest : public StoreFixture {
 protected:
  void start(scores::ServiceOptions options, bool workers = true) {
    service = std::make_unique<RunningService>(options, std::move(store), realVerifier(), workers);
  }
  void SetUp() override {
    StoreFixture::SetUp();
    if (!IsSkipped()) start(testOptions(database));
  }
  void TearDown() override {
    service.reset();
    StoreFixture::TearDown();
  }
  nlohmann::json honest(const Recording& recording) {
    const scores::RunResult result = truth(recording.text());
    return postOf(recording.text(), result.stage, result.score, result.coins);
  }
  std::unique_ptr<RunningService> service;
};

TEST_P(PostsTest, AnHonestRunIsAcceptedRankedAndWatchable) {
  const Recording recording = idleRun();
  const scores::RunResult result = truth(recording.text());
  EXPECT_EQ(result.stage, 1);
  EXPECT_GT(result.score, 0);
  const Reply reply = service->post(honest(recording));
  ASSERT_EQ(reply.status, 200) << reply.text;
  EXPECT_EQ(reply.body["verdict"], "accepted");
  EXPECT_EQ(reply.body["rank"], 1);
  const std::string run = reply.body["run"].dump();
  const Reply watched = service->get("/api/runs/" + run + "/recording");
  EXPECT_EQ(watched.status, 200);
  EXPECT_EQ(watched.text, recording.text());
  const Reply board = service->get("/api/boards/1");
  ASSERT_EQ(board.body["entries"].size(), 1u);
  EXPECT_EQ(board.body["entries"][0]["score"], result.score);
  EXPECT_EQ(board.body["entries"][0]["coins"], result.coins);
  // The same play again, only annotated and started at another time, is the same recording.
  Recording again = recording;
  again.clock += 999;
  again.events.insert(again.events.begin(), "# my best run");
  const Reply twice = service->post(honest(again));
  EXPECT_EQ(twice.status, 422);
  EXPECT_EQ(twice.body["reason"], "the recording was already posted");
}

struct Forgery {
  const char* name;
  std::function<nlohmann::json()> post;
  int status;
  const char* reason;  // a part of the answer's reason (or error)
};

TEST_P(PostsTest, EveryForgeryIsRefusedWithItsReasonAndNothingStored) {
  const Recording honestRun = idleRun();
  const scores::RunResult result = truth(honestRun.text());
  const auto claiming = [&](const Recording& r, int stage, int score, int coins) {
    return [=] { return postOf(r.text(), stage, score, coins); };
  };
  const auto with = [&](const std::function<void(Recording&)>& change) {
    Recording r = honestRun;
    change(r);
    return claiming(r, result.stage, result.score, result.coins);
  };
  const std::vector<Forgery> forgeries{
      {"score + 1", claiming(honestRun, 1, result.score + 1, result.coins), 422, "claimed score"},
      {"coins changed", claiming(honestRun, 1, result.score, result.coins + 5), 422,
       "claimed coins"},
      {"the start tap edited away", with([](Recording& r) { r.events = {"2 up 1 480 450"}; }), 422,
       "does not reach its game over"},
      {"another seed", with([](Recording& r) { r.seed = 8; }), 422, "claimed"},
      {"another version", with([](Recording& r) { r.version = "0.0.9"; }), 422,
       "made by version 0.0.9"},
      {"cut short", with([](Recording& r) { r.end.reset(); }), 422, "cut short"},
      {"ended before its game over", with([](Recording& r) { r.end = 200; }), 422,
       "does not reach its game over"},
      {"a run that never ends", with([](Recording& r) { r.end = 10 * 3600 * 60 + 1; }), 422,
       "more steps than ten hours"},
      {"another stage claimed", claiming(honestRun, 2, result.score, result.coins), 422,
       "not the claimed stage"},
      {"not a run screen", with([](Recording& r) { r.screen = "home"; }), 422, "run screen"},
      {"a life level the game cannot reach",
       with([](Recording& r) { r.store = R"({"kTavoLifeCurrenLV":9})"; }), 422,
       "kTavoLifeCurrenLV"},
      {"more MP than the level holds",
       with([](Recording& r) { r.store = R"({"userDefautCurrentMana":16})"; }), 422,
       "userDefautCurrentMana"},
      {"negative coins", with([](Recording& r) { r.store = R"({"KorvathCoins":-1})"; }), 422,
       "KorvathCoins"},
      {"binary recording",
       [&] {
         return postOf(std::string("\x7f"
                                   "ELF\x01\x02\x00\x00",
                                   8),
                       1, 1, 1);
       },
       422, "cannot be read"},
      {"two runs in one recording", with([](Recording& r) {
         // Try again on the result panel, then start the second run.
         r.events.insert(r.events.end(), {"520 down 1 688 142", "521 up 1 688 142",
                                          "600 down 1 480 450", "601 up 1 480 450"});
         r.end = 1500;
       }),
       422, "more than one run"},
      {"empty name",
       [&] { return postOf(honestRun.text(), 1, result.score, result.coins, "p", ""); }, 422,
       "name"},
      {"17 characters",
       [&] {
         return postOf(honestRun.text(), 1, result.score, result.coins, "p", std::string(17, 'a'));
       },
       422, "name"},
      {"a control character",
       [&] { return postOf(honestRun.text(), 1, result.score, result.coins, "p", "A\tB"); }, 422,
       "name"},
      {"blank name",
       [&] { return postOf(honestRun.text(), 1, result.score, result.coins, "p", "   "); }, 422,
       "name"},
      {"a player id with a space",
       [&] { return postOf(honestRun.text(), 1, result.score, result.coins, "a b"); }, 400,
       "player"},
      {"a claim without coins",
       [&] {
         auto post = postOf(honestRun.text(), 1, result.score, result.coins);
         post["claim"].erase("coins");
         return post;
       },
       400, "claim"},
      {"a negative score", claiming(honestRun, 1, -5, 0), 400, "claim"},
  };
  for (const Forgery& forgery : forgeries) {
    const Reply reply = service->post(forgery.post());
    EXPECT_EQ(reply.status, forgery.status) << forgery.name << ": " << reply.text;
    const std::string said = reply.body.value("reason", reply.body.value("error", ""));
    EXPECT_NE(said.find(forgery.reason), std::string::npos) << forgery.name << ": " << said;
    if (reply.body.contains("run")) {
      // Refused after its replay: only the verdict is kept.
      const std::string run = reply.body["run"].dump();
      EXPECT_EQ(service->get("/api/runs/" + run).body["verdict"], "rejected") << forgery.name;
      EXPECT_EQ(service->get("/api/runs/" + run + "/recording").status, 404) << forgery.name;
    }
  }
  for (int stage = 1; stage <= 3; ++stage)
    EXPECT_TRUE(service->get("/api/boards/" + std::to_string(stage)).body["entries"].empty());
  EXPECT_EQ(service->service().store().waiting(), 0);
  // Nothing of the refused posts stands in the way of the honest one.
  EXPECT_EQ(service->post(honest(honestRun)).status, 200);
}

TEST_P(PostsTest, MalformedAndOversizedBodies) {
  const std::vector<std::pair<std::string, int>> bodies{
      {std::string("\x00\xff\xfe binary", 10), 400},
      {"[1, 2, 3]", 400},
      {"{\"player\": \"p\"", 400},
      {std::string(10 << 20, 'x'), 413},
  };
  for (const auto& [body, status] : bodies) {
    const Reply reply = service->postText(body);
    EXPECT_EQ(reply.status, status) << body.substr(0, 20);
    EXPECT_TRUE(reply.body.contains("error")) << reply.text;
  }
  EXPECT_EQ(service->service().store().waiting(), 0);
}

TEST_P(PostsTest, ASlowVerdictIsPendingThenFinal) {
  service.reset();
  store = open();
  auto options = testOptions(database);
  options.verdictWait = std::chrono::milliseconds(0);
  start(options, false);
  const Recording recording = idleRun();
  const Reply reply = service->post(honest(recording));
  ASSERT_EQ(reply.status, 202) << reply.text;
  EXPECT_EQ(reply.body["verdict"], "pending");
  const std::string run = "/api/runs/" + reply.body["run"].dump();
  EXPECT_EQ(service->get(run).body["verdict"], "pending");
  EXPECT_EQ(service->get(run + "/recording").status, 404);
  EXPECT_TRUE(service->get("/api/boards/1").body["entries"].empty());
  service->service().pool().start();
  service->service().pool().waitIdle();
  const Reply final = service->get(run);
  EXPECT_EQ(final.status, 200);
  EXPECT_EQ(final.body["verdict"], "accepted") << final.text;
  EXPECT_EQ(final.body["rank"], 1);
}

TEST_P(PostsTest, RateLimitsPerPlayerAndPerAddress) {
  service.reset();
  store = open();
  auto options = testOptions(database);
  options.playerPerMinute = 2;
  options.addressPerMinute = 4;
  start(options);
  // Refused names cost nothing to check, and still count: every post is an attempt.
  const auto attempt = [&](const std::string& player) {
    return service->post(postOf("x", 1, 1, 1, player, "")).status;
  };
  EXPECT_EQ(attempt("one"), 422);
  EXPECT_EQ(attempt("one"), 422);
  EXPECT_EQ(attempt("one"), 429);
  EXPECT_EQ(attempt("two"), 422);
  // Half a minute brings one more post back to the player.
  service->clock.advance(30);
  EXPECT_EQ(attempt("one"), 422);
  EXPECT_EQ(attempt("one"), 429);
  // The address has had its four a minute and the two that half a minute brought back.
  EXPECT_EQ(attempt("three"), 429);
  service->clock.advance(60);
  EXPECT_EQ(attempt("three"), 422);
}

INSTANTIATE_TEST_SUITE_P(Stores, PostsTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         storeName);

}  // namespace
}  // namespace scores_test
