// The ways to the boards on stage select, the board screen, and a run from the boards watched
// in the game on a scratch copy of its saved state.
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "menus/LevelScene.h"
#include "menus/ScoreboardScene.h"
#include "scores/DailyRule.h"
#include "scores_fixture.h"
#include "services/ButtonLayout.h"
#include "services/SaveKeys.h"

namespace {

using nlohmann::json;

// Exercises the daily button, the board screen and the replay of a run from a board, with a
// scripted wire in place of the network. Requests collect in wire->sent; a test pushes an answer
// with the matching id, and the next step delivers it. The daily tests set the clock and the
// stored mana before showing stage select, then look at the run that starts. The board tests
// answer by path and read back titles, rows and notes. This constant counts days since 1970-01-01,
// so times 86400 it gives the clock's seconds.
constexpr int64_t kDay = 20758;  // 2026-11-01: the Videvo stage's day

class DailyButton : public ScoresFixture, public testing::WithParamInterface<int64_t> {};

TEST_P(DailyButton, StartsTodaysStageOnTodaysSeedAndPaysItsMP) {
  const DailyRule daily = DailyRule::forDay(GetParam());
  // One hour into the day, so the day number is found by dividing and not by an exact match.
  harness.engine().clock().set(GetParam() * 86400 + 3600);
  harness.engine().store().setInt(SaveKeys::kCurrentMana.name, 10);
  harness.show(LevelScene::scene());
  harness.step();
  // Status 0 stands for no connection; the game then has to work out the day from its own clock.
  answer(0);  // the service's own word on the day does not come
  harness.tap(ButtonLayout::kDaily);
  harness.advance(2.5f);
  auto* run = harness.find<SurviveScene>();
  ASSERT_NE(run, nullptr) << "stage " << daily.stage;
  EXPECT_EQ(run->stageNumber, daily.stage);
  EXPECT_EQ(harness.engine().random().lastSeed(), daily.seed);
  // The first stage is free; the other two cost what stage select charges for them.
  const int cost = daily.stage == 1   ? 0
                   : daily.stage == 2 ? LevelScene::kVidevoCost
                                      : LevelScene::kVeduCost;
  // The fallback of -1 makes a missing key fail instead of passing for a balance.
  EXPECT_EQ(harness.engine().store().intValue(SaveKeys::kCurrentMana.name, -1), 10 - cost);
}

INSTANTIATE_TEST_SUITE_P(EachStage, DailyButton, testing::Values(kDay - 1, kDay, kDay + 1));

// A plain test on the parameterized fixture: it has no parameter, so GetParam() must not be called
// here.
TEST_F(DailyButton, TheServicesDayComesBeforeTheGamesClock) {
  harness.engine().store().setInt(SaveKeys::kCurrentMana.name, 10);
  harness.show(LevelScene::scene());
  harness.step();
  ASSERT_EQ(wire->sent.back().path, "/api/daily");
  // Seed 99 comes from the answer alone, so finding it in the random source shows that the
  // service's word was used.
  answer(200, {{"date", "2026-11-02"}, {"stage", 3}, {"seed", 99}});
  harness.tap(ButtonLayout::kDaily);
  harness.advance(2.5f);
  auto* run = harness.find<SurviveScene>();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->stageNumber, 3);
  EXPECT_EQ(harness.engine().random().lastSeed(), 99u);
}

TEST_F(DailyButton, TooLittleMPKeepsThePlayerOnStageSelect) {
  harness.engine().clock().set(kDay * 86400);
  // One mana does not cover the stage of kDay, so the tap must leave both the screen and the run
  // alone.
  harness.engine().store().setInt(SaveKeys::kCurrentMana.name, 1);
  harness.show(LevelScene::scene());
  harness.step();
  harness.tap(ButtonLayout::kDaily);
  harness.advance(2.5f);
  EXPECT_NE(harness.find<LevelScene>(), nullptr);
  EXPECT_EQ(harness.find<SurviveScene>(), nullptr);
}

class Boards : public ScoresFixture {
 protected:
  ScoreboardScene* openBoards(int stage = 1) {
    harness.show(ScoreboardScene::scene(stage));
    // The step lets the new scene take over and send its requests before a test answers them.
    harness.step();
    return harness.find<ScoreboardScene>();
  }
  // Answers the request for `path` among those sent.
  void answerPath(const std::string& path, int status, const json& body) {
    // Goes through all requests sent so far, including those of an earlier screen, and answers
    // each one with this path. If none has it, nothing is pushed, so a wrong path shows up only in
    // the checks that follow.
    for (const ScoreRequest& request : wire->sent)
      if (request.path == path) wire->answers.push_back({request.id, status, body.dump()});
    harness.step();
  }
  static json entries(std::initializer_list<std::tuple<int, const char*, int, int>> rows) {
    json list = json::array();
    for (const auto& [rank, name, score, run] : rows)
      list.push_back({{"rank", rank}, {"name", name}, {"score", score}, {"run", run}});
    return {{"entries", list}};
  }
};

TEST_F(Boards, ShowTheChosenBoardAndThePlayersRanksOnBoth) {
  // Opening the screen sends three requests: the board, the player's place today and the place of
  // all time. Answers find their request by id, so their order is free.
  ScoreboardScene* boards = openBoards(2);
  ASSERT_NE(boards, nullptr);
  const std::string player = client->playerId();
  EXPECT_EQ(boards->title(), "VIDEVO  -  ALL TIME");
  answerPath("/api/boards/2?period=all&limit=10", 200,
             entries({{1, "Bo", 1500, 2}, {2, "Ann", 900, 4}, {2, "Cy", 900, 5}}));
  // A 404 means the player has no run on that board; the footer shows it as a dash and not as an
  // error.
  answerPath("/api/boards/2/around/" + player + "?period=today", 404, {{"error", "none"}});
  answerPath("/api/boards/2/around/" + player + "?period=all", 200, {{"rank", 40}});
  EXPECT_EQ(boards->board().lines(),
            (std::vector<std::string>{"1.  Bo   1500", "2.  Ann   900", "2.  Cy   900"}));
  EXPECT_EQ(boards->footer(), "YOU:  - today,  #40 all time");

  // Changing the period asks anew, and the rows of the old period give way to the new ones.
  harness.tap(ButtonLayout::kBoardToday);
  EXPECT_EQ(boards->title(), "VIDEVO  -  TODAY");
  answerPath("/api/boards/2?period=today&limit=10", 200, entries({{1, "Ann", 900, 4}}));
  EXPECT_EQ(boards->board().lines(), (std::vector<std::string>{"1.  Ann   900"}));
}

TEST_F(Boards, TenEntriesFillTwoColumnsOfFive) {
  ScoreboardScene* boards = openBoards();
  json list = json::array();
  // Twelve entries although the request says ten: the screen must cut the list itself.
  for (int i = 0; i < 12; ++i) {
    std::string name = "P";  // not "P" + ...: GCC 12 at -O3 warns falsely on that
    name += std::to_string(i);
    list.push_back({{"rank", i + 1}, {"name", name}, {"score", 99 - i}, {"run", i + 1}});
  }
  answerPath("/api/boards/1?period=all&limit=10", 200, {{"entries", list}});
  EXPECT_EQ(boards->board().lines().size(), 10u);
  // The sixth entry heads the second column; pressing it asks for its run.
  harness.tap(BoardList::rowAt(5));
  EXPECT_EQ(wire->sent.back().path, "/api/runs/6/recording");
}

TEST_F(Boards, TheTabsAskForAnotherBoardAndDropLateAnswers) {
  ScoreboardScene* boards = openBoards(1);
  harness.tap(ButtonLayout::kBoardVedu);
  EXPECT_EQ(boards->stage(), 3);
  // The answer for the first board arrives after the tab has changed. It must not fill the third
  // board, so the waiting note stays.
  answerPath("/api/boards/1?period=all&limit=10", 200, entries({{1, "Old", 5, 1}}));
  EXPECT_EQ(boards->board().note(), ScoreboardScene::kWaiting);
  // An answer without entries gets a note of its own, different from waiting and offline.
  answerPath("/api/boards/3?period=all&limit=10", 200, entries({}));
  EXPECT_EQ(boards->board().note(), "no runs yet");
}

TEST_F(Boards, OfflineTheScreenSaysSo) {
  ScoreboardScene* boards = openBoards();
  answerPath("/api/boards/1?period=all&limit=10", 0, {});
  EXPECT_EQ(boards->board().note(), ScoreboardScene::kOffline);
  // Without a client no request can go out at all; the note is the same as for a failed one.
  client.reset();
  boards = openBoards();
  EXPECT_EQ(boards->board().note(), ScoreboardScene::kOffline);
}

TEST_F(Boards, BackReturnsToStageSelect) {
  openBoards();
  harness.back();
  harness.advance(1);
  EXPECT_NE(harness.find<LevelScene>(), nullptr);
}

TEST_F(Boards, AnEntryPlaysItsRunAgainWithoutTouchingThePlayersProgress) {
  // A run played here, as another player would have posted it.
  SurviveScene* original = playToPanel(77);
  const int score = original->runScore;
  const std::string recording = lastPost()["recording"];
  // Accepting the run empties the queue, so no retry can add a POST later and upset the check at
  // the end.
  answer(200, {{"verdict", "accepted"}, {"run", 12}, {"rank", 1}});
  engine::SettingsStore& store = harness.engine().store();
  // Sets the coins to a value the recording was not made with. If the replay worked on the real
  // store, the snapshot taken next would no longer match.
  store.setInt(SaveKeys::kCoins.name, 4321);
  const json progress = store.contents();
  const size_t posts = wire->sent.size();

  openBoards();
  answerPath("/api/boards/1?period=all&limit=10", 200, entries({{1, "Ann", score, 12}}));
  harness.tap(BoardList::rowAt(0));
  ASSERT_EQ(wire->sent.back().path, "/api/runs/12/recording");
  // A recording is plain text, whereas answerPath() would wrap it as JSON, so the answer is pushed
  // by hand.
  wire->answers.push_back({wire->sent.back().id, 200, recording});
  harness.step();
  ASSERT_TRUE(client->watching());
  auto* watched = harness.find<SurviveScene>();
  ASSERT_NE(watched, nullptr);
  // Stops at the game over, or after 90 s so that a replay that goes astray fails instead of
  // hanging.
  for (int second = 0; second < 90 && watched->playState != SurviveScene::kOver; ++second)
    harness.advance(1);
  // Leaves time after the game over, when a run played live would have been posted.
  harness.advance(3.5f);
  EXPECT_EQ(watched->playState, SurviveScene::kOver);
  EXPECT_EQ(watched->runScore, score) << "the same run again";

  // As the window reports the key: live input is held back while the run plays.
  engine::InputEvent back;
  back.type = engine::InputEvent::Type::Back;
  harness.engine().handleEvent(back);
  harness.advance(1);
  EXPECT_FALSE(client->watching());
  EXPECT_NE(harness.find<ScoreboardScene>(), nullptr);
  EXPECT_EQ(harness.engine().store().contents(), progress);
  // Starts at the requests made since the snapshot; reading boards and recordings is allowed,
  // posting is not.
  for (size_t i = posts; i < wire->sent.size(); ++i)
    EXPECT_NE(wire->sent[i].method, "POST") << "a watched run is never posted";
}

TEST_F(Boards, ARecordingThatIsNoRunIsNotWatched) {
  ScoreboardScene* boards = openBoards();
  answerPath("/api/boards/1?period=all&limit=10", 200, entries({{1, "Ann", 5, 3}}));
  harness.tap(BoardList::rowAt(0));
  // The request succeeds but its text cannot be played. The same screen must stay, which the
  // pointer comparison checks.
  wire->answers.push_back({wire->sent.back().id, 200, "korvath-replay 1\nversion 0.0.9\n"});
  harness.step();
  EXPECT_FALSE(client->watching());
  EXPECT_EQ(harness.find<ScoreboardScene>(), boards);
}

// Without a pointer: keys take the focus ring from stage select to the boards, over their tabs
// and rows, and back.
class BoardsByKeys : public Boards {
 protected:
  // An arrow key, and where the ring is to be after it.
  struct Step {
    engine::Key key;
    engine::Vec2 ringed;
  };
  void press(engine::Key key) {
    harness.keyDown(key);
    harness.keyUp(key);
  }
  // Whether the ringed item sits at `point`.
  bool ringedAt(engine::Vec2 point) {
    // There may be no ring at all, for instance before the first key.
    engine::MenuItem* item = harness.engine().focusedItem();
    if (!item) return false;
    const engine::Rect box = item->touchBox();
    // Compares the centre of the touch box with the point and allows 30 px, as the two need not
    // match exactly.
    return std::hypot(box.origin.x + box.size.width / 2 - point.x,
                      box.origin.y + box.size.height / 2 - point.y) < 30;
  }
  void steer(const std::vector<Step>& steps) {
    // Each check builds on the ring's last place, so after one wrong step the later failures are
    // mostly its consequence.
    for (const Step& step : steps) {
      press(step.key);
      EXPECT_TRUE(ringedAt(step.ringed)) << step.ringed.x << "," << step.ringed.y;
    }
  }
};

TEST_F(BoardsByKeys, ReachTheBoardsTheirTabsAndRowsAndBack) {
  using engine::Key;
  harness.show(LevelScene::scene());
  harness.step();
  // The first arrow only makes the ring visible and does not move it.
  press(Key::Down);  // shows the ring on the first stage
  steer({{Key::Down, ButtonLayout::kDaily},
         {Key::Up, ButtonLayout::kVidevo},
         {Key::Right, ButtonLayout::kVivo},
         {Key::Right, ButtonLayout::kVedu},
         {Key::Down, ButtonLayout::kScores}});
  press(Key::Enter);
  harness.advance(0.6f);
  ScoreboardScene* boards = harness.find<ScoreboardScene>();
  ASSERT_NE(boards, nullptr);
  // The rows must be there before the ring can be steered onto them.
  answerPath("/api/boards/1?period=all&limit=10", 200,
             entries({{1, "Ann", 900, 4}, {2, "Bo", 800, 5}, {3, "Cy", 700, 6}}));

  EXPECT_TRUE(ringedAt(ButtonLayout::kBack)) << "the key used on stage select shows the ring";
  steer({{Key::Right, ButtonLayout::kBoardVivo},
         {Key::Down, BoardList::rowAt(0)},
         {Key::Down, BoardList::rowAt(1)},
         {Key::Down, BoardList::rowAt(2)},
         {Key::Up, BoardList::rowAt(1)},
         {Key::Up, BoardList::rowAt(0)},
         {Key::Up, ButtonLayout::kBoardVivo},
         {Key::Right, ButtonLayout::kBoardVidevo}});
  // Moving the ring onto a tab does not choose it; Enter does, and the new board needs its own
  // answer.
  press(Key::Enter);
  EXPECT_EQ(boards->stage(), 2);
  answerPath("/api/boards/2?period=all&limit=10", 200, entries({{1, "Di", 600, 9}}));
  steer({{Key::Down, BoardList::rowAt(0)}});
  press(Key::Enter);
  EXPECT_EQ(wire->sent.back().path, "/api/runs/9/recording");

  press(Key::Escape);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<LevelScene>(), nullptr);
}

}  // namespace
