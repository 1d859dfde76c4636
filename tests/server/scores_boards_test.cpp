// The boards over HTTP, against both stores: ranks with ties, the all-time and today's boards,
// the stretch around a player, and the boards of runs played below full speed. The replays are
// scripted here (each recording's seed has its result), since what is tested is the ranking, not
// the replay.

#include "ScoresFixture.h"
#include "server/DailyRun.h"

namespace scores_test {
namespace {

class BoardsTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    if (IsSkipped()) return;
    auto scripted = std::make_unique<ScriptedVerifier>();
    verifier = scripted.get();
    service = std::make_unique<RunningService>(testOptions(database), std::move(store),
                                               std::move(scripted));
  }
  void TearDown() override {
    service.reset();
    StoreFixture::TearDown();
  }
  // Posts an accepted run of `score` on `stage`; returns its run number.
  int64_t accepted(int score, const std::string& player = "player-1", int stage = 1,
                   std::optional<scores::DailyRun> daily = {}, int speed = 100) {
    Recording recording;
    recording.seed = daily ? daily->seed : nextSeed++;
    recording.screen = stage == 1 ? "run" : stage == 2 ? "videvo" : "vedu";
    recording.events.push_back(std::to_string(10 + nextSeed) + " down 1 100 100");
    verifier->set(recording.seed, {stage, score, score / 10, 500, speed});
    const Reply reply = service->post(
        postOf(recording.text(), stage, score, score / 10, player, "N" + std::to_string(score)));
    EXPECT_EQ(reply.status, 200) << reply.text;
    return reply.body.value("run", int64_t{0});
  }
  std::vector<std::pair<int64_t, int>> ranksAndScores(const nlohmann::json& entries) {
    std::vector<std::pair<int64_t, int>> out;
    for (const auto& e : entries) out.emplace_back(e["rank"], e["score"]);
    return out;
  }
  ScriptedVerifier* verifier = nullptr;
  std::unique_ptr<RunningService> service;
  uint64_t nextSeed = 100;
};

TEST_P(BoardsTest, EqualScoresShareARankInTheOrderPosted) {
  accepted(300);
  const int64_t firstTie = accepted(500);
  accepted(900, "player-2");
  const int64_t secondTie = accepted(500, "player-3");
  const Reply board = service->get("/api/boards/1");
  ASSERT_EQ(board.status, 200) << board.text;
  EXPECT_EQ(board.body["stage"], 1);
  EXPECT_EQ(board.body["period"], "all");
  const std::vector<std::pair<int64_t, int>> expected{{1, 900}, {2, 500}, {2, 500}, {4, 300}};
  EXPECT_EQ(ranksAndScores(board.body["entries"]), expected);
  EXPECT_EQ(board.body["entries"][1]["run"], firstTie);
  EXPECT_EQ(board.body["entries"][2]["run"], secondTie);
  const auto& entry = board.body["entries"][0];
  EXPECT_EQ(entry["name"], "N900");
  EXPECT_EQ(entry["coins"], 90);
  EXPECT_EQ(entry["at"], "2026-11-01T02:00:00Z");
}

TEST_P(BoardsTest, APostAnswersItsRankOnItsStage) {
  accepted(800);
  accepted(200, "player-1", 2);
  Recording recording;
  recording.seed = 5;
  verifier->set(5, {1, 500, 7, 400});
  const Reply reply = service->post(postOf(recording.text(), 1, 500, 7));
  ASSERT_EQ(reply.status, 200) << reply.text;
  EXPECT_EQ(reply.body["verdict"], "accepted");
  EXPECT_EQ(reply.body["rank"], 2);
  EXPECT_TRUE(reply.body["today_rank"].is_null());
  EXPECT_TRUE(reply.body["daily"].is_null());
  // The verdict reads the same later, ranked as the board stands then.
  accepted(600);
  const Reply later = service->get("/api/runs/" + reply.body["run"].dump());
  EXPECT_EQ(later.status, 200);
  EXPECT_EQ(later.body["rank"], 3);
}

TEST_P(BoardsTest, TodaysBoardHoldsOnlyTodaysDailyRuns) {
  const auto today = scores::DailyRun::at(kToday);
  const auto yesterday = scores::DailyRun::at(kToday - 86400);
  accepted(700, "player-1", today.stage);  // not the daily seed
  const int64_t daily = accepted(400, "player-2", today.stage, today);
  const Reply reply = service->get("/api/runs/" + std::to_string(daily));
  EXPECT_EQ(reply.body["daily"], today.date);
  EXPECT_EQ(reply.body["today_rank"], 1);
  EXPECT_EQ(reply.body["rank"], 2);

  const std::string stage = std::to_string(today.stage);
  const Reply todays = service->get("/api/boards/" + stage + "?period=today");
  ASSERT_EQ(todays.status, 200) << todays.text;
  EXPECT_EQ(todays.body["period"], "today");
  ASSERT_EQ(todays.body["entries"].size(), 1u);
  EXPECT_EQ(todays.body["entries"][0]["run"], daily);
  EXPECT_EQ(service->get("/api/boards/" + stage + "?period=all").body["entries"].size(), 2u);

  // Yesterday's daily run, posted late, goes to yesterday's board, not today's.
  Recording late;
  late.seed = yesterday.seed;
  late.clock = kToday - 3600;
  late.screen = yesterday.stage == 1 ? "run" : yesterday.stage == 2 ? "videvo" : "vedu";
  verifier->set(late.seed, {yesterday.stage, 999, 1, 300});
  const Reply posted = service->post(postOf(late.text(), yesterday.stage, 999, 1));
  ASSERT_EQ(posted.status, 200) << posted.text;
  EXPECT_EQ(posted.body["daily"], yesterday.date);
  EXPECT_TRUE(posted.body["today_rank"].is_null());
  const Reply todayOfThatStage =
      service->get("/api/boards/" + std::to_string(yesterday.stage) + "?period=today");
  for (const auto& entry : todayOfThatStage.body["entries"]) EXPECT_NE(entry["score"], 999);
}

TEST_P(BoardsTest, AroundShowsFiveEachSideOfThePlayersBestRun) {
  for (int score = 100; score <= 1500; score += 100)
    accepted(score, score == 1000 ? "me" : "other-" + std::to_string(score));
  accepted(200, "me");  // a worse run of the same player does not count
  const Reply around = service->get("/api/boards/1/around/me");
  ASSERT_EQ(around.status, 200) << around.text;
  EXPECT_EQ(around.body["rank"], 6);
  const std::vector<std::pair<int64_t, int>> expected{{1, 1500}, {2, 1400}, {3, 1300}, {4, 1200},
                                                      {5, 1100}, {6, 1000}, {7, 900},  {8, 800},
                                                      {9, 700},  {10, 600}, {11, 500}};
  EXPECT_EQ(ranksAndScores(around.body["entries"]), expected);
}

TEST_P(BoardsTest, AroundNearTheBottomAndAmongTies) {
  for (int i = 0; i < 4; ++i) accepted(300, "tie-" + std::to_string(i));
  accepted(300, "me");
  accepted(100, "last");
  const Reply around = service->get("/api/boards/1/around/me");
  ASSERT_EQ(around.status, 200) << around.text;
  EXPECT_EQ(around.body["rank"], 1);
  const std::vector<std::pair<int64_t, int>> expected{{1, 300}, {1, 300}, {1, 300},
                                                      {1, 300}, {1, 300}, {6, 100}};
  EXPECT_EQ(ranksAndScores(around.body["entries"]), expected);
  EXPECT_EQ(around.body["entries"][4]["run"], around.body["run"]);
}

TEST_P(BoardsTest, ARunPlayedSlowerGoesOnTheAssistedBoardsOnly) {
  accepted(500);
  const auto today = scores::DailyRun::at(kToday);
  const int64_t slow = accepted(900, "slow", today.stage, today, 70);
  const Reply verdict = service->get("/api/runs/" + std::to_string(slow));
  EXPECT_EQ(verdict.body["assisted"], true);
  EXPECT_EQ(verdict.body["rank"], 1);
  EXPECT_EQ(verdict.body["today_rank"], 1);
  const std::string stage = "/api/boards/" + std::to_string(today.stage);
  for (const char* period : {"all", "today"}) {
    const Reply full = service->get(stage + "?period=" + period);
    for (const auto& entry : full.body["entries"]) EXPECT_NE(entry["run"], slow) << period;
    const Reply assisted = service->get(stage + "?assisted=1&period=" + period);
    ASSERT_EQ(assisted.status, 200) << assisted.text;
    EXPECT_EQ(assisted.body["assisted"], true);
    ASSERT_EQ(assisted.body["entries"].size(), 1u) << period;
    EXPECT_EQ(assisted.body["entries"][0]["run"], slow);
  }
  EXPECT_EQ(service->get(stage + "/around/slow?assisted=1").body["run"], slow);
  EXPECT_EQ(service->get(stage + "/around/slow").status, 404);
  EXPECT_EQ(service->get(stage + "?assisted=yes").status, 400);
}

TEST_P(BoardsTest, LimitsAndBadAsks) {
  for (int score = 1; score <= 12; ++score) accepted(score * 10);
  EXPECT_EQ(service->get("/api/boards/1").body["entries"].size(), 10u);
  EXPECT_EQ(service->get("/api/boards/1?limit=3").body["entries"].size(), 3u);
  EXPECT_EQ(service->get("/api/boards/1?limit=100").body["entries"].size(), 12u);
  EXPECT_EQ(service->get("/api/boards/2").body["entries"].size(), 0u);
  const std::vector<std::pair<std::string, int>> asks{{"/api/boards/1?limit=101", 400},
                                                      {"/api/boards/1?limit=0", 400},
                                                      {"/api/boards/1?limit=x", 400},
                                                      {"/api/boards/1?period=week", 400},
                                                      {"/api/boards/4", 404},
                                                      {"/api/boards/0", 404},
                                                      {"/api/boards/1/around/nobody", 404},
                                                      {"/api/boards/1/around/me?period=year", 400},
                                                      {"/api/runs/999", 404},
                                                      {"/api/runs/999/recording", 404},
                                                      {"/api/elsewhere", 404}};
  for (const auto& [path, status] : asks) {
    const Reply reply = service->get(path);
    EXPECT_EQ(reply.status, status) << path;
    EXPECT_TRUE(reply.body.contains("error")) << path << ": " << reply.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardsTest,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

}  // namespace
}  // namespace scores_test
