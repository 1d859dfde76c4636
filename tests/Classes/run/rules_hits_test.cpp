// The sweeps: shots against the hero and each other, the hero against enemies and blocks,
// health and transformation pickups, the rocket.

#include <gtest/gtest.h>

#include <string>

#include "actors/Blood.h"
#include "actors/BulletFire.h"
#include "actors/BulletTower1.h"
#include "actors/Coin.h"
#include "actors/EnemyBlock.h"
#include "actors/Robot.h"
#include "engine/core/BitmapLabel.h"
#include "menus/ShopHelper.h"
#include "rules_fixture.h"

namespace {

// Tests place shots and enemies straight into the run's lists and then mostly call one sweep by
// hand with a zero time step, so what changes afterwards is the work of that single pass and not
// of the clock.
class RulesHits : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    // A hero standing still keeps every position of a test exact.
    hero().speed = 0;
  }
  // The returned reference keeps the shot alive, so a test can still ask for its parent or its
  // listing after a sweep has dropped it from the run.
  engine::RefPtr<Bullet> shotAt(engine::RefPtr<Bullet> shot, engine::Vec2 at) {
    shot->setPosition(at);
    run->addBullet(shot);
    return shot;
  }
  // Does both halves of a spawn: the child of playLayer, at the depth 3 that genRobot() also uses,
  // and the entry in run->enemies. The sweep works from the list, and the layer shows whether the
  // enemy is still on the field.
  template <class T>
  engine::RefPtr<Enemy> enemyAt(engine::Vec2 at) {
    engine::RefPtr<Enemy> e = T::create();
    e->setPosition(at);
    run->playLayer->addChild(e, 3);
    run->enemies.push_back(e);
    return e;
  }
  // Compares addresses, so it also answers for a shot that the run has let go, as long as the test
  // holds its own reference.
  bool listed(const Bullet* b) const {
    for (const auto& s : run->bullets)
      if (s.get() == b) return true;
    return false;
  }
};

enum class Guard { None, Staff, Transformed };

// One row: the guard raised before the sweep, the lives the shot must cost, and whether the shot
// is used up by the meeting.
struct ShotCase {
  const char* name;
  Guard guard;
  int livesLost;
  bool shotRemoved;
};

class RulesEnemyShot : public RulesHits, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(RulesEnemyShot, EnemyShotOnTheHero) {
  const ShotCase& c = GetParam();
  if (c.guard == Guard::Staff) hero().skillGayUse();
  if (c.guard == Guard::Transformed) hero().xayda();
  const int lives = run->lives;
  auto shot = shotAt(BulletTower1::create(), hero().position());
  run->updateBullet(0);
  EXPECT_EQ(run->lives, lives - c.livesLost);
  // List and layer have to agree: a spent shot is gone from both, and one that passes through is
  // still in both.
  EXPECT_EQ(listed(shot.get()), !c.shotRemoved);
  EXPECT_EQ(shot->parent() != nullptr, !c.shotRemoved);
  EXPECT_EQ(run->livesLabel->text(), std::to_string(run->lives));
}

// Staff and transformation both save the life but differ in what becomes of the shot: the staff
// uses it up, while a transformed hero leaves it flying.
INSTANTIATE_TEST_SUITE_P(Guards, RulesEnemyShot,
                         ::testing::Values(ShotCase{"Unguarded", Guard::None, 1, true},
                                           ShotCase{"StaffShrugsItOff", Guard::Staff, 0, true},
                                           ShotCase{"TransformedPassesThrough", Guard::Transformed,
                                                    0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The meeting point is 400 px ahead of the hero, so the hero takes no part. The third shot, 200 px
// further on, is the control: it belongs to the same side as one of the pair and must survive.
TEST_F(RulesHits, ShotsOfDifferentSidesBothVanishWithOneBang) {
  const engine::Vec2 at{hero().x() + 400, 400};
  auto mine = shotAt(BulletFire::create(), at);
  auto theirs = shotAt(BulletTower1::create(), at);
  auto far = shotAt(BulletTower1::create(), {at.x + 200, at.y});
  run->updateBullet(0);
  EXPECT_FALSE(listed(mine.get()));
  EXPECT_FALSE(listed(theirs.get()));
  EXPECT_TRUE(listed(far.get()));
  EXPECT_EQ(effects("stand.mp3"), 1);
}

TEST_F(RulesHits, HeroShotKillCountsAndScoresAndTheEnemyStaysToDie) {
  // At 300 px ahead only the shot reaches the robot, so the kill cannot come from the hero's
  // touch.
  auto robot = enemyAt<Robot>({hero().x() + 300, 136});
  auto shot = shotAt(BulletFire::create(), robot->position());
  const int score = run->runScore;
  run->updateEnemies(0);
  EXPECT_EQ(run->kills, 1);
  EXPECT_EQ(run->runScore, score + robot->score);
  EXPECT_FALSE(listed(shot.get()));
  // A killed enemy is not dropped from the list by the sweep that kills it. Code that walks
  // run->enemies has to expect dying entries there.
  ASSERT_EQ(run->enemies.size(), 1u);
  EXPECT_EQ(run->enemies[0], robot);
}

// A touch pays the robot's score and costs its contactDamage, but kills stays as it was, so it
// does not bring the run nearer to what setKill() hands out.
TEST_F(RulesHits, TouchKillScoresButIsNoKill) {
  auto robot = enemyAt<Robot>(hero().position());
  const int lives = run->lives;
  const int score = run->runScore;
  run->updateEnemies(0);
  EXPECT_EQ(run->kills, 0);
  EXPECT_EQ(run->runScore, score + robot->score);
  EXPECT_EQ(run->lives, lives - robot->contactDamage);
  EXPECT_EQ(effects("bomb.mp3"), 1);
}

TEST_F(RulesHits, BlocksCostTheirDamageScoreNothingAndLetShotsThrough) {
  auto shot = shotAt(BulletFire::create(), {hero().x() + 300, 300});
  // The first block lies on the shot and away from the hero, so this sweep asks only whether a
  // block stops a shot.
  auto far = enemyAt<EnemyBlock>(shot->position());
  run->updateEnemies(0);
  EXPECT_TRUE(listed(shot.get()));
  auto block = enemyAt<EnemyBlock>(hero().position());
  // Five lives leave room for the block's damage, so the loss can be read exactly from the count.
  run->lives = 5;
  const int score = run->runScore;
  run->updateEnemies(0);
  EXPECT_EQ(run->lives, 5 - block->contactDamage);
  EXPECT_EQ(run->runScore, score);
  // The block is spent by the touch: it leaves the active state even though it pays no score.
  EXPECT_NE(block->state, Enemy::kActive);
}

TEST_F(RulesHits, StaffStopsLightTouchesButNotABlocksAndTheEnemyStillTakesTheHit) {
  run->lives = 5;
  hero().skillGayUse();
  auto robot = enemyAt<Robot>(hero().position());
  run->updateEnemies(0);
  EXPECT_EQ(run->lives, 5);
  // The staff spares the hero, not the robot: the robot's health is used up although no life was
  // lost.
  EXPECT_LE(robot->hp, 0);
  // Without the robot in the list, the second sweep meets the block alone. No time passes between
  // the two sweeps, so the staff is still raised.
  run->enemies.clear();
  auto block = enemyAt<EnemyBlock>(hero().position());
  run->updateEnemies(0);
  EXPECT_EQ(run->lives, 5 - block->contactDamage);
}

TEST_F(RulesHits, EnemiesFarBehindLeaveTheField) {
  // At 1001 px behind the hero an enemy is already far enough back to lose both its place in the
  // list and its parent.
  auto robot = enemyAt<Robot>({hero().x() - 1001, 136});
  run->updateEnemies(0);
  EXPECT_TRUE(run->enemies.empty());
  EXPECT_EQ(robot->parent(), nullptr);
}

TEST_F(RulesHits, HealthPickupAddsALifeBelowTheCeilingAndVanishesSilentlyAtIt) {
  // The ceiling is the life level bought in the shop, so the test reads it instead of fixing a
  // number.
  const int ceiling = ShopHelper::shareShopHelper()->getHeroLifeLevel();
  for (int lives : {ceiling - 1, ceiling}) {
    run->lives = lives;
    auto pickup = Blood::create();
    pickup->setPosition(hero().position());
    run->playLayer->addChild(pickup, 3);
    run->bloods.push_back(pickup);
    // Effect counts add up over both rounds, so each round compares with the count taken just
    // before its own sweep.
    const int sounds = effects("button.mp3");
    run->updateBlood(0);
    EXPECT_TRUE(run->bloods.empty());
    EXPECT_EQ(pickup->parent(), nullptr);
    EXPECT_EQ(run->lives, ceiling);
    EXPECT_EQ(effects("button.mp3"), sounds + (lives < ceiling ? 1 : 0));
  }
}

// In the frame in which a hit ends the run, a health pickup under the hero gives nothing back.
TEST_F(RulesHits, AHealthPickupAfterTheFatalHitOfTheFrameChangesNothing) {
  for (const char* fatal : {"enemy shot", "enemy touch"}) {
    SCOPED_TRACE(fatal);
    open(SurviveScene::scene);
    // open() brings a new run with a new hero, so the standstill from SetUp() has to be set again.
    hero().speed = 0;
    run->lives = 1;
    if (std::string(fatal) == "enemy shot")
      shotAt(BulletTower1::create(), hero().position());
    else
      enemyAt<Robot>(hero().position());
    auto pickup = Blood::create();
    pickup->setPosition(hero().position());
    run->playLayer->addChild(pickup, 3);
    run->bloods.push_back(pickup);
    const int sounds = effects("button.mp3");
    // A whole frame is stepped here instead of one sweep, because the rule is about the order of
    // the sweeps: the hit ends the run before the pickup gets its turn.
    harness.step();
    EXPECT_EQ(run->playState, SurviveScene::kOver);
    EXPECT_EQ(run->lives, 0);
    EXPECT_EQ(run->livesLabel->text(), "0");
    EXPECT_EQ(effects("button.mp3"), sounds);
    // The lives alone would not show a pickup that announced a gain without giving it, so the
    // layer is searched for the "+1" label too.
    for (const auto& child : run->playLayer->children()) {
      auto* label = dynamic_cast<engine::BitmapLabel*>(child.get());
      EXPECT_FALSE(label && label->text() == "+1");
    }
  }
}

TEST_F(RulesHits, CoinsAreTakenByTheHerosPointAndMagnetCoinsGiveTheMagnetInstead) {
  const int count = run->coinCount;
  for (int type : {Coin::kOrdinary, Coin::kMagnet}) {
    auto coin = Coin::create();
    coin->coinType = type;
    coin->setPosition(hero().position());
    run->playLayer->addChild(coin, 3);
    run->coins.push_back(coin);
    run->updateCoins(0);
    EXPECT_TRUE(run->coins.empty());
    EXPECT_EQ(coin->parent(), nullptr);
  }
  // Two coins were taken but the count rises by one: the magnet coin switches the magnet on
  // instead of paying. Both play the coin sound.
  EXPECT_EQ(run->coinCount, count + 1);
  EXPECT_EQ(run->coinLabel->text(), std::to_string(count + 1));
  EXPECT_EQ(hero().magnetState, Korvath::kMagnetOn);
  EXPECT_EQ(effects("tangmau.mp3"), 2);
}

TEST_F(RulesHits, CoinOutsideThePointStaysUntilLeftBehind) {
  auto coin = Coin::create();
  coin->setPosition(hero().x() + 200, hero().y());
  run->playLayer->addChild(coin, 3);
  run->coins.push_back(coin);
  run->updateCoins(0);
  EXPECT_EQ(run->coins.size(), 1u);
  // 301 px behind the hero the coin is dropped. The silent sound effect below tells this from
  // being taken, since the list is empty in both cases.
  coin->setPosition(hero().x() - 301, hero().y());
  run->updateCoins(0);
  EXPECT_TRUE(run->coins.empty());
  EXPECT_EQ(effects("tangmau.mp3"), 0);
}

TEST_F(RulesHits, TransformationHidesTheButtonsForTwelveSeconds) {
  // With no charges left, the skill button must come back visible but disabled, while the attack
  // button comes back ready for use.
  run->skillCharges = 0;
  run->transformItem->setVisible(true);
  run->transformItem->setPosition(hero().position());
  run->updateItem(0);
  EXPECT_TRUE(hero().transformed);
  EXPECT_FALSE(run->transformItem->visible());
  EXPECT_FALSE(run->attackButton->visible());
  EXPECT_FALSE(run->skillButton->visible());
  // Changed during the transformation, this is the speed the hero must take up at its end, not the
  // standstill that SetUp() gave.
  run->runSpeed = 320;
  harness.advance(12.1f);
  EXPECT_FALSE(hero().transformed);
  EXPECT_FLOAT_EQ(hero().speed, 320);
  EXPECT_TRUE(run->attackButton->visible());
  EXPECT_TRUE(run->attackButton->isEnabled());
  EXPECT_TRUE(run->skillButton->visible());
  EXPECT_FALSE(run->skillButton->isEnabled());
}

TEST_F(RulesHits, RocketHitAlwaysEndsTheRun) {
  run->rocket->setVisible(true);
  // The rocket need not sit exactly on the hero: 20 px off on both axes is still a hit, and it
  // takes every life at once.
  run->rocket->setPosition(hero().x() + 20, hero().y() + 20);
  run->updateRocket();
  EXPECT_EQ(run->lives, 0);
  EXPECT_EQ(run->livesLabel->text(), "0");
  EXPECT_EQ(run->playState, SurviveScene::kOver);
  EXPECT_FALSE(run->rocket->visible());
}

}  // namespace
