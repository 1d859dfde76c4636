// The end of a run: the field cleared, the bonus offer, the result panel with its saves, and
// the ways out of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Blood.h"
#include "actors/BulletFire.h"
#include "actors/BulletTower1.h"
#include "actors/Robot.h"
#include "engine/core/BitmapLabel.h"
#include "engine/core/SettingsStore.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "menus/ShopHelper.h"
#include "overlays/OTTLayer.h"
#include "overlays/PauseMenu.h"
#include "rules_fixture.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/SaveKeys.h"

namespace {

// Runs are ended through setLife(0), then the clock is moved past the three seconds before the
// result panel, and the panel is judged by the label texts found under the run and by what was
// saved.
class RulesOver : public RulesFixture {
 protected:
  // Ends the run with the given score; the bonus draw is scripted to be refused.
  void endRun(int score, uint32_t bonusDraw = 0) {
    // updateScore() takes a gain and not a total, so the difference is passed: with 20 points
    // already scored, endRun(500) adds 480.
    run->updateScore(score - run->runScore);
    // The draw has to be scripted before setLife(0), because the bonus offer is decided inside
    // that call: RulesBonus looks at bonusLayer right after endRun().
    script({bonusDraw});
    run->setLife(0);
  }
  // Reads the whole tree under the run without asking whether a label is visible, so a text counts
  // as shown as long as its label is in the tree.
  std::vector<std::string> panelTexts() {
    std::vector<std::string> texts;
    collect(run, texts);
    return texts;
  }
  static void collect(engine::Node* node, std::vector<std::string>& texts) {
    if (auto* label = dynamic_cast<engine::BitmapLabel*>(node)) texts.push_back(label->text());
    for (const auto& child : node->children()) collect(child.get(), texts);
  }
  // Matches whole texts, so "SCORE: 500" is not found inside "LAST SCORE: 500".
  static bool has(const std::vector<std::string>& texts, const std::string& text) {
    for (const auto& t : texts)
      if (t == text) return true;
    return false;
  }
};

TEST_F(RulesOver, GameOverClearsTheFieldAndShowsThePanelThreeSecondsLater) {
  endRun(500);
  EXPECT_EQ(run->playState, SurviveScene::kOver);
  EXPECT_EQ(effects("over.mp3"), 1);
  EXPECT_FLOAT_EQ(run->hudLayer->y(), 1000);
  EXPECT_FALSE(run->jumpButton->visible());
  EXPECT_TRUE(has(panelTexts(), "GAME OVER"));
  // The waits close in on the delay: nothing at 2.9 s, the panel by 3.1 s, and at 3.6 s the GAME
  // OVER text is gone as well.
  harness.advance(2.9f);
  EXPECT_FALSE(has(panelTexts(), "SCORE: 500"));
  harness.advance(0.2f);
  EXPECT_TRUE(has(panelTexts(), "SCORE: 500"));
  harness.advance(0.5f);
  EXPECT_FALSE(has(panelTexts(), "GAME OVER"));
}

TEST_F(RulesOver, FirstRunShowsItsOwnScoreAsLastAndWritesTheBest) {
  // The purse is filled before open(), because the run takes its starting coins from it: 40 saved
  // and 7 collected make the 47 on the panel and in the shop.
  ShopHelper::shareShopHelper()->setHeroCoins(40);
  open(SurviveScene::scene);
  run->coinCount += 7;
  endRun(1234);
  harness.advance(3.1f);
  const auto texts = panelTexts();
  // With no earlier score saved, the panel has nothing to show as the last one and uses the score
  // of this run.
  EXPECT_TRUE(has(texts, "LAST SCORE: 1234"));
  EXPECT_TRUE(has(texts, "BEST SCORE: 1234"));
  EXPECT_TRUE(has(texts, "47"));
  EXPECT_FLOAT_EQ(SaveKeys::read(SaveKeys::kBestScore), 1234);
  EXPECT_FLOAT_EQ(SaveKeys::read(SaveKeys::kLastScore), 1234);
  EXPECT_EQ(ShopHelper::shareShopHelper()->getHeroCoins(), 47);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kKillBoss), 0);
}

TEST_F(RulesOver, BestIsKeptWhenNotBeatenAndBossKillsAreSavedOnceThereAreAny) {
  // Both scores are saved before open(), since the run loads them when it is opened.
  SaveKeys::write(SaveKeys::kBestScore, 5000.0f);
  SaveKeys::write(SaveKeys::kLastScore, 900.0f);
  open(VidevoScene::scene);
  run->bossKills = 2;
  endRun(800);
  harness.advance(3.1f);
  const auto texts = panelTexts();
  // The panel shows the score of the run before, 900, while the 800 of this run is already saved
  // as the last score for the next one.
  EXPECT_TRUE(has(texts, "LAST SCORE: 900"));
  EXPECT_TRUE(has(texts, "BEST SCORE: 5000"));
  EXPECT_FLOAT_EQ(SaveKeys::read(SaveKeys::kBestScore), 5000);
  EXPECT_FLOAT_EQ(SaveKeys::read(SaveKeys::kLastScore), 800);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kKillBoss), 2);
}

// Killed while the panel is up, the game has already saved all of it: scores, coins and the
// boss count reach the disk in one flush before the panel shows.
TEST_F(RulesOver, ThePanelsWritesReachTheDiskInOneFlush) {
  engine::SettingsStore& store = harness.engine().store();
  run->bossKills = 4;
  run->coinCount = 77;
  endRun(1500);
  harness.advance(2.9f);
  // Counted just before the panel is due, so flushes made earlier in the ending stay out of the
  // comparison.
  const int flushes = store.flushCount();
  harness.advance(0.2f);
  ASSERT_TRUE(has(panelTexts(), "SCORE: 1500"));
  EXPECT_EQ(store.flushCount(), flushes + 1);
  // The app dies here: nothing more reaches the disk.
  store.setFlushProbe([](const char*) { return false; });
  // The restart makes the reads below come from what was flushed, not from values still held in
  // memory.
  harness.restart();
  EXPECT_FLOAT_EQ(SaveKeys::read(SaveKeys::kBestScore), 1500);
  EXPECT_FLOAT_EQ(SaveKeys::read(SaveKeys::kLastScore), 1500);
  EXPECT_EQ(ShopHelper::shareShopHelper()->getHeroCoins(), 77);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kKillBoss), 4);
}

TEST_F(RulesOver, SavedValuesOutOfRangeAreRepairedAndTheCountersStopAtTheTop) {
  auto& store = harness.engine().store();
  // Written straight to the store under the raw keys, so that the bad values are waiting there
  // when open() loads them.
  store.setFloat("best-score", 1e30f);
  store.setFloat("last-score", -7.0f);
  store.setInt("killboss", SaveKeys::kMost);
  store.setInt("KorvathCoins", SaveKeys::kMost);
  open(SurviveScene::scene);
  // Loading pulls each value back into range: 1e30 comes down to the top score and -7 goes up to
  // 0. The 0 then counts as no last score, which is why the panel shows this run's 120.
  EXPECT_FLOAT_EQ(run->bestScore, SaveKeys::kMostScore);
  EXPECT_EQ(run->lastScore, 0);
  EXPECT_EQ(run->coinCount, SaveKeys::kMost);
  script({2, 2, 2, 2, 2, 2, 2, 2});
  run->setKill(35);  // the boss comes
  ASSERT_EQ(run->enemies.size(), 1u);
  // One more boss kill on a full counter must leave it at the top instead of overflowing.
  run->enemyDie(*run->enemies[0]);
  EXPECT_EQ(run->bossKills, SaveKeys::kMost);
  endRun(120);
  harness.advance(3.1f);
  const auto texts = panelTexts();
  EXPECT_TRUE(has(texts, "LAST SCORE: 120"));
  // This is kMostScore written out, the largest float below 2^31, so the score still fits a 32-bit
  // int when it is turned into text.
  EXPECT_TRUE(has(texts, "BEST SCORE: 2147483520"));
  EXPECT_EQ(store.floatValue("best-score", 0), SaveKeys::kMostScore);
  EXPECT_EQ(store.intValue("killboss", 0), SaveKeys::kMost);
  EXPECT_EQ(store.intValue("KorvathCoins", 0), SaveKeys::kMost);
}

struct FatalKillCase {
  const char* name;
  int killsBefore;  // the shot's kill is the next one
};

class RulesFatalKill : public RulesOver, public ::testing::WithParamInterface<FatalKillCase> {
 protected:
  // The boss or the health pickups on the field.
  int spawnedOnTheField() {
    // Looks at the children of the layer instead of the run's lists, so something put on the field
    // without being listed is counted too. The transformation item is checked apart, by its
    // visibility.
    int found = 0;
    for (const auto& child : run->playLayer->children()) {
      const auto* enemy = dynamic_cast<const Enemy*>(child.get());
      if ((enemy && enemy->kind == Enemy::kBoss) || dynamic_cast<const Blood*>(child.get()))
        ++found;
    }
    return found;
  }
};

// In one frame an enemy shot ends the run and a hero shot kills a robot whose kill brings
// something: the kill and its score count, but nothing new comes onto the finished field.
TEST_P(RulesFatalKill, AKillInTheFatalFrameBringsNothingOntoTheField) {
  const FatalKillCase& c = GetParam();
  // Set directly and not through setKill(), which would hand out what this count brings before the
  // frame begins.
  run->kills = c.killsBefore;
  run->lives = 1;
  auto fatal = BulletTower1::create();
  fatal->setPosition(hero().position());
  run->addBullet(fatal);
  engine::RefPtr<Enemy> robot = Robot::create();
  robot->setPosition(hero().x() + 300, hero().y());
  run->playLayer->addChild(robot, 3);
  run->enemies.push_back(robot);
  auto shot = BulletFire::create();
  shot->setPosition(robot->position());
  run->addBullet(shot);
  const int score = run->runScore;
  // Every draw brings what it can: the boss's place, a health pickup, the transformation.
  script({1, 1, 1, 1, 1, 1, 1, 1});
  // Both hits have to fall in the same frame, so a full step is run instead of the single sweeps.
  harness.step();
  ASSERT_EQ(run->playState, SurviveScene::kOver);
  EXPECT_EQ(run->kills, c.killsBefore + 1);
  EXPECT_EQ(run->runScore, score + robot->score);
  // Looks once right after the fatal frame and once with the panel up, so a spawn that was only
  // put off would be noticed too.
  for (float wait : {0.0f, 3.1f}) {
    harness.advance(wait);
    EXPECT_EQ(spawnedOnTheField(), 0);
    EXPECT_FALSE(run->bossPresent);
    EXPECT_FALSE(run->transformItem->visible());
  }
  EXPECT_TRUE(has(panelTexts(), "SCORE: " + std::to_string(run->runScore)));
}

// Each count is one short of its mark: 34 + 1 = 35, 7 + 1 = 8, 11 + 1 = 12. None of the three
// marks is also a multiple of another, so each row tests one gift.
INSTANTIATE_TEST_SUITE_P(Kills, RulesFatalKill,
                         ::testing::Values(FatalKillCase{"TheBossComesAtKill35", 34},
                                           FatalKillCase{"AHealthPickupAtKill8", 7},
                                           FatalKillCase{"TheTransformationAtKill12", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rocket warned just before the end is never launched: the sign goes with the field.
TEST_F(RulesOver, ARocketWarnedBeforeTheEndIsNotLaunched) {
  // The sign hangs on the run itself and not on playLayer, so it is looked for among the run's own
  // children, by the file of its texture.
  const auto signs = [this] {
    int found = 0;
    for (const auto& child : run->children()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
      if (sprite && sprite->texture() && sprite->texture()->file() == assets::kWarnningPng) ++found;
    }
    return found;
  };
  // The rocket rests at the origin, and a warning needs the hero more than 400 px past it.
  hero().setPosition(500, hero().y());
  script({0, 150});
  run->genEnemy();
  ASSERT_EQ(signs(), 1);
  endRun(100);
  EXPECT_EQ(signs(), 0);
  // A launch would show after 1.6 s, as in the spawn tests; the second wait goes on to 3.1 s, when
  // the panel is up.
  for (float wait : {1.6f, 1.5f}) {
    harness.advance(wait);
    EXPECT_FALSE(run->rocket->visible());
    // An invisible rocket could still have its flight waiting, so its actions are counted as well.
    EXPECT_EQ(run->rocket->runningActionCount(), 0);
  }
  EXPECT_TRUE(has(panelTexts(), "SCORE: 100"));
}

struct BonusCase {
  const char* name;
  int score;
  uint32_t draw;
  bool offered;
};

class RulesBonus : public RulesOver, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(RulesBonus, OfferedThreeTimesInTenAfterMoreThan3000) {
  const BonusCase& c = GetParam();
  endRun(c.score, c.draw);
  EXPECT_EQ(run->bonusLayer != nullptr, c.offered);
  harness.advance(3.1f);
  // The bonus game opens the panel itself when the player leaves it.
  EXPECT_EQ(has(panelTexts(), "SCORE: " + std::to_string(c.score)), !c.offered);
}

// The rows sit on both sides of each limit: draw 7 is offered and 6 is not, which leaves 7, 8 and
// 9 out of ten, and a score of exactly 3000 is refused even with the top draw.
INSTANTIATE_TEST_SUITE_P(Draws, RulesBonus,
                         ::testing::Values(BonusCase{"GoodRunLuckyDraw", 3001, 7, true},
                                           BonusCase{"GoodRunTopDraw", 3001, 9, true},
                                           BonusCase{"GoodRunUnluckyDraw", 3001, 6, false},
                                           BonusCase{"ScoreOf3000", 3000, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
  const char* name;
  RulesFixture::SceneFactory stage;
  int stageNumber;
  bool retryStartsARun;
};

class RulesLeave : public RulesOver, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  // Left empty so that no default run is opened: each case opens its own stage, and run must not
  // be used before that.
  void SetUp() override {}
};

TEST_P(RulesLeave, PauseRetryAndHomeButtons) {
  const LeaveCase& c = GetParam();
  open(c.stage);
  EXPECT_EQ(run->stageNumber, c.stageNumber);
  harness.tap(ButtonLayout::kPause);
  ASSERT_NE(harness.find<PauseMenu>(), nullptr);
  EXPECT_EQ(harness.find<PauseMenu>()->pausedStage, c.stageNumber);

  // Each way out needs a run of its own, because the pause menu, and later the retry button, leave
  // the previous one unusable for the next check.
  open(c.stage);
  endRun(10);
  harness.advance(3.6f);
  harness.tap(ButtonLayout::kTryAgain);
  harness.advance(0.6f);
  // Only the first stage starts again at once, with a run waiting for its first touch; the other
  // two lead back to the level choice.
  if (c.retryStartsARun) {
    ASSERT_NE(harness.find<SurviveScene>(), nullptr);
    EXPECT_EQ(harness.find<SurviveScene>()->playState, SurviveScene::kWaiting);
  } else {
    EXPECT_NE(harness.find<LevelScene>(), nullptr);
  }
  open(c.stage);
  endRun(10);
  harness.advance(3.6f);
  harness.tap(ButtonLayout::kMainMenu);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stages, RulesLeave,
                         ::testing::Values(LeaveCase{"Vivo", SurviveScene::scene, 1, true},
                                           LeaveCase{"Videvo", VidevoScene::scene, 2, false},
                                           LeaveCase{"Vedu", VedaVarur::scene, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Collected coins reach the purse with the saves of the result panel, and leaving by Back never
// gets there.
TEST_F(RulesOver, BackKeyMidRunKeepsNoneOfTheRunsCoins) {
  const int before = ShopHelper::shareShopHelper()->getHeroCoins();
  run->coinCount += 30;
  harness.back();
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
  EXPECT_EQ(ShopHelper::shareShopHelper()->getHeroCoins(), before);
}

}  // namespace
