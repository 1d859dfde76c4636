// What the distance clock spawns in each stage, the rocket warning, and what kills bring:
// the boss, the transformation pickup, the speed-up and the next wave.

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <typeinfo>

#include "actors/EnemyBlock.h"
#include "actors/RoboBig.h"
#include "actors/Robot.h"
#include "actors/RobotBay1.h"
#include "actors/RobotRun1.h"
#include "actors/Satthu.h"
#include "actors/SpaceShip.h"
#include "rules_fixture.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"

namespace {

// Every draw after the enemy kind is kRest: whatever the enemy draws for itself, its
// position draws give rest % range.
constexpr uint32_t kRest = 101;

// One row of the spawn table: k is the first draw of genRobot() and picks the kind of enemy, and
// the rest says what must appear and where.
struct SpawnCase {
  const char* name;
  RulesFixture::SceneFactory stage;
  uint32_t k;
  const std::type_info* type;  // nullptr: nothing spawns
  float dx;                    // from hero.x + 1000
  float y;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpawnCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) {
  *os << c.name;
}

class RulesSpawnTable : public RulesFixture, public ::testing::WithParamInterface<SpawnCase> {
 protected:
  // Left empty because each row opens the stage it names.
  void SetUp() override {}
};

TEST_P(RulesSpawnTable, GenRobotPlacesTheStagesEnemy) {
  const SpawnCase& c = GetParam();
  open(c.stage);
  // typeid asks for the exact class, so a scene derived from SurviveScene does not pass for the
  // Vivo stage and is not given the extra row draw.
  const bool vivo = typeid(*run) == typeid(SurviveScene);
  // The Vivo stage also draws a row for its blocks (here 1); the other stages do not.
  if (vivo)
    script({c.k, 1, kRest, kRest, kRest, kRest, kRest, kRest});
  else
    script({c.k, kRest, kRest, kRest, kRest, kRest, kRest});
  const size_t before = run->enemies.size();
  // Taken before the spawn, because enemies are placed relative to where the hero is at the time
  // of the call.
  const float x = hero().x() + 1000;
  run->genRobot();
  if (!c.type) {
    EXPECT_EQ(run->enemies.size(), before);
    return;
  }
  ASSERT_EQ(run->enemies.size(), before + 1);
  Enemy& e = *run->enemies.back();
  EXPECT_EQ(typeid(e), *c.type);
  EXPECT_EQ(e.parent(), run->playLayer.get());
  EXPECT_EQ(e.zOrder(), 3);
  EXPECT_FLOAT_EQ(e.y(), c.y);
  EXPECT_FLOAT_EQ(e.x(), x + c.dx);
}

const RulesFixture::SceneFactory kVivo = SurviveScene::scene;
const RulesFixture::SceneFactory kVidevo = VidevoScene::scene;
const RulesFixture::SceneFactory kVedu = VedaVarur::scene;

// Flying enemies take their height from a draw: with kRest at 101, 300 + 101 = 401 and 320 + 101 =
// 421. Runners and walkers have fixed heights, and only the block is shifted sideways.
INSTANTIATE_TEST_SUITE_P(
    Stages, RulesSpawnTable,
    ::testing::Values(SpawnCase{"VivoBlockOnRowOne", kVivo, 1, &typeid(EnemyBlock), 200, 380},
                      SpawnCase{"VivoRoboBig", kVivo, 2, &typeid(RoboBig), 0, 300 + kRest},
                      SpawnCase{"VivoRunner", kVivo, 3, &typeid(RobotRun1), 0, 168},
                      SpawnCase{"VivoSaucer", kVivo, 7, &typeid(RobotBay1), 0, 320 + kRest},
                      SpawnCase{"VivoWalker", kVivo, 4, &typeid(Robot), 0, 136},
                      SpawnCase{"VidevoHighShip", kVidevo, 1, &typeid(SpaceShip), 0, 300 + kRest},
                      SpawnCase{"VidevoShip", kVidevo, 2, &typeid(SpaceShip), 0, 300 + kRest},
                      SpawnCase{"VidevoRunner", kVidevo, 6, &typeid(RobotRun1), 0, 168},
                      SpawnCase{"VidevoLowShip", kVidevo, 7, &typeid(SpaceShip), 0, 320 + kRest},
                      SpawnCase{"VidevoWalker", kVidevo, 5, &typeid(Robot), 0, 136},
                      SpawnCase{"VeduSatthu", kVedu, 1, &typeid(Satthu), 0, 300 + kRest},
                      SpawnCase{"VeduShip", kVedu, 2, &typeid(SpaceShip), 0, 300 + kRest},
                      SpawnCase{"VeduRunner", kVedu, 3, &typeid(RobotRun1), 0, 168},
                      SpawnCase{"VeduLowShip", kVedu, 7, &typeid(SpaceShip), 0, 320 + kRest},
                      SpawnCase{"VeduWalker", kVedu, 0, &typeid(Robot), 0, 136}),
    [](const auto& info) { return std::string(info.param.name); });

using RulesSpawn = RulesFixture;

// Kind 0 followed by a draw of 0 brings nothing, while the VeduWalker row has the same kind with a
// draw of 101 and gets its walker.
TEST_F(RulesSpawn, HalfOfTheWalkerDrawsBringNothing) {
  for (const auto& stage : {kVivo, kVidevo, kVedu}) {
    open(stage);
    const bool vivo = typeid(*run) == typeid(SurviveScene);
    if (vivo)
      script({0, 0, 0});
    else
      script({0, 0});
    run->genRobot();
    EXPECT_TRUE(run->enemies.empty());
  }
}

TEST_F(RulesSpawn, BlockRowAndColumnComeFromTheirDraws) {
  // Kind 1 is the block, row 2 puts it at 580 and column 1 moves it 100 px on. In the table above,
  // row 1 gives 380.
  script({1, 2, 1});
  const float x = hero().x() + 1000;
  run->genRobot();
  ASSERT_EQ(run->enemies.size(), 1u);
  EXPECT_FLOAT_EQ(run->enemies[0]->x(), x + 100);
  EXPECT_FLOAT_EQ(run->enemies[0]->y(), 580);
}

TEST_F(RulesSpawn, CoinRowComesThreeTimesInFiveWithItsCountAndHeight) {
  // The chance, the count and the height; then one draw per coin (39: an ordinary coin).
  struct Row {
    std::deque<uint32_t> draws;
    size_t coins;
  };
  // A first draw of 3 refuses the row. A 2 lets it through, but the count draw of 0 leaves it
  // empty. The last row draws three coins, at 0, 60 and 120 px, all at height 338.
  for (const Row& r : {Row{{3}, 0}, Row{{2, 0, 4}, 0}, Row{{0, 3, 2, 39, 39, 39}, 3}}) {
    run->coins.clear();
    harness.engine().random().script(r.draws);
    const float x = hero().x() + 1000;
    run->genCoin();
    ASSERT_EQ(run->coins.size(), r.coins);
    for (size_t i = 0; i < r.coins; ++i) {
      EXPECT_FLOAT_EQ(run->coins[i]->x(), x + 60.0f * static_cast<float>(i));
      EXPECT_FLOAT_EQ(run->coins[i]->y(), 338);
      EXPECT_EQ(run->coins[i]->zOrder(), 3);
    }
  }
}

TEST_F(RulesSpawn, BossComesAtTheKillThresholdOnlyWhenNoneIsPresent) {
  for (const auto& stage : {kVivo, kVidevo, kVedu}) {
    open(stage);
    script({2, 2, 2, 2, 2, 2, 2, 2});
    run->setKill(35);
    ASSERT_EQ(run->enemies.size(), 1u);
    EXPECT_EQ(run->enemies[0]->kind, Enemy::kBoss);
    EXPECT_EQ(run->enemies[0]->zOrder(), 4);
    EXPECT_TRUE(run->bossPresent);
    // 70 is twice 35 and would bring a boss, but the first one is still present.
    run->setKill(70);
    EXPECT_EQ(run->enemies.size(), 1u);
    // Killing it opens wave 2, whose boss comes at 40 kills.
    run->enemyDie(*run->enemies[0]);
    EXPECT_EQ(run->level, 2);
    EXPECT_FALSE(run->bossPresent);
    run->setKill(75);
    EXPECT_EQ(run->enemies.size(), 1u);
    // Wave 2 counts in forties, so 75 brings nothing and 80 = 2 * 40 does. The list then holds
    // two, because the dead boss has not been swept out of it.
    run->setKill(80);
    EXPECT_EQ(run->enemies.size(), 2u);
  }
}

TEST_F(RulesSpawn, EveryEighthKillBringsAHealthPickupTwiceInThree) {
  script({0});
  run->setKill(8);
  EXPECT_TRUE(run->bloods.empty());
  // The 1 grants the pickup, where the 0 above refused it, and the 50 sets its height: 320 + 50 =
  // 370.
  script({1, 50});
  run->setKill(16);
  ASSERT_EQ(run->bloods.size(), 1u);
  EXPECT_FLOAT_EQ(run->bloods[0]->x(), hero().x() + 1000);
  EXPECT_FLOAT_EQ(run->bloods[0]->y(), 370);
}

TEST_F(RulesSpawn, RocketIsWarnedThenLaunchedOnlyWhenTheLastIsFarBehind) {
  // At set-up the rocket sits at the origin: no warning until the hero is 400 px past it.
  script({0});
  run->genEnemy();
  EXPECT_EQ(effects("alert.mp3"), 0);
  hero().setPosition(500, hero().y());
  script({0, 150});
  run->genEnemy();
  EXPECT_EQ(effects("alert.mp3"), 1);
  // The rocket is put in place at the warning and stays hidden until launch: 1500 px ahead of the
  // hero at 500 makes 2000, and the draw of 150 gives the height 200 + 150 = 350.
  EXPECT_FLOAT_EQ(run->rocket->x(), 2000);
  EXPECT_FLOAT_EQ(run->rocket->y(), 350);
  EXPECT_FALSE(run->rocket->visible());
  // A second warning while this rocket is ahead of the hero is refused.
  script({0, 10});
  run->genEnemy();
  EXPECT_EQ(effects("alert.mp3"), 1);
  harness.advance(1.6f);
  EXPECT_TRUE(run->rocket->visible());
  // By now the rocket is closer to the hero than the 1500 px it was given at the warning, so it is
  // flying and not merely shown.
  EXPECT_LT(run->rocket->x(), hero().x() + 1500);
}

TEST_F(RulesSpawn, KillsSpeedTheHeroUpTo500AndOnlyStoreTheGainWhileTransformed) {
  // Two below the limit, with each kill worth 1: the first gives 499, the second 500, and the
  // third must leave it there while still being counted.
  run->runSpeed = 498;
  script({0, 0, 0});
  run->setKill(1);
  EXPECT_FLOAT_EQ(run->runSpeed, 499);
  EXPECT_FLOAT_EQ(hero().speed, 499);
  hero().xayda();
  const float transformedSpeed = hero().speed;
  run->setKill(2);
  EXPECT_FLOAT_EQ(run->runSpeed, 500);
  // The gain goes to runSpeed alone for now. The hero takes it up when the transformation ends.
  EXPECT_FLOAT_EQ(hero().speed, transformedSpeed);
  run->setKill(3);
  EXPECT_FLOAT_EQ(run->runSpeed, 500);
  EXPECT_EQ(run->kills, 3);
}

TEST_F(RulesSpawn, EveryTwelfthKillMayBringTheTransformationPickup) {
  script({0});
  run->setKill(12);
  EXPECT_FALSE(run->transformItem->visible());
  script({1, 150});
  // 36 is a multiple of 12 but not of 8 or 35, so no health pickup or boss uses up the scripted
  // draws. The 1 grants the item and 150 sets its height: 320 + 150 = 470.
  run->setKill(36);
  EXPECT_TRUE(run->transformItem->visible());
  EXPECT_FLOAT_EQ(run->transformItem->x(), hero().x() + 1000);
  EXPECT_FLOAT_EQ(run->transformItem->y(), 470);
}

TEST_F(RulesSpawn, NextWaveShowsItsNumberAndRaisesTheBossThreshold) {
  run->setLevel(2);
  EXPECT_EQ(run->level, 2);
  EXPECT_EQ(run->levelLabel->text(), "2");
  EXPECT_EQ(run->waveLabel->text(), "WAVE 2");
  EXPECT_EQ(effects("clearwave.mp3"), 1);
  // The wave label moves into place, so its height is checked only after 0.8 s and with half a
  // pixel to spare.
  harness.advance(0.8f);
  EXPECT_NEAR(run->waveLabel->y(), 420, 0.5f);
}

}  // namespace
