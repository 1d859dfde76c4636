// The shooters try a shot 1 s after they start and then on their interval; a try with the
// hero too close fires nothing but still restarts the timer.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/BulletTower1.h"
#include "actors/BulletTower2.h"
#include "actors/RoboBig.h"
#include "actors/Robot.h"
#include "actors/RobotBay1.h"
#include "actors/RobotRun1.h"
#include "actors/Satthu.h"
#include "actors/SpaceShip.h"
#include "enemies_fixture.h"
#include "engine/core/SpriteDocumentCache.h"
#include "services/AssetCatalog.h"

namespace {

// Checks when enemy shooters fire and what they fire, by advancing the harness clock to just
// before and just after each expected try. Each case pairs a factory for one enemy type with its
// timing, minimum distance and shot type, and the parameterized tests run on every case. They
// build the enemy first, so its timer starts with the test's clock, then count the aimed shots in
// the run's bullet list. The plain fixture tests at the end cover the robot's walk and shot, the
// unarmed variants and the attack animation.
struct ShooterCase {
  std::string name;
  // Places the shooter `ahead` px ahead of the hero (no entrance, so it stays put).
  std::function<Enemy*(EnemyFixture&, float ahead)> make;
  float interval;
  float range;   // the hero must be at least this far behind
  bool bigShot;  // BulletTower2
};

class Shooter : public EnemyFixture, public ::testing::WithParamInterface<ShooterCase> {
 public:
  // Returns a factory rather than an enemy because the cases are built before a fixture exists.
  // The draws are captured by value, so each call starts from the same scripted random numbers.
  // The downcast holds because the tests that call a factory are Shooter tests and pass themselves
  // in.
  template <class T>
  static std::function<Enemy*(EnemyFixture&, float)> maker(std::deque<uint32_t> draws) {
    return [draws](EnemyFixture& f, float ahead) -> Enemy* {
      return static_cast<Shooter&>(f).spawn<T>(ahead, 300, draws, false);
    };
  }
};

// Shots in the run's list that are aimed enemy shots.
int aimedShots(SurviveScene& run) {
  int n = 0;
  for (const auto& b : run.bullets)
    if (dynamic_cast<BulletTower1*>(b.get())) ++n;
  return n;
}

TEST_P(Shooter, FirstTryAfterOneSecondThenOnTheInterval) {
  const ShooterCase& c = GetParam();
  Enemy* enemy = c.make(*this, 500);
  harness.advance(0.95f);
  EXPECT_EQ(aimedShots(*run), 0);
  harness.advance(0.1f);
  // An ASSERT, so the test stops here instead of calling back() on an empty list below.
  ASSERT_EQ(aimedShots(*run), 1);
  auto* shot = dynamic_cast<BulletTower1*>(run->bullets.back().get());
  EXPECT_EQ(dynamic_cast<BulletTower2*>(shot) != nullptr, c.bigShot);
  EXPECT_EQ(shot->side, Bullet::kEnemySide);
  EXPECT_EQ(shot->parent(), run->playLayer.get());
  // With an interval of 2 the clock goes from 1.05 s to 2.95 s, just short of the second try at 3
  // s; the next 0.1 s steps over it to 3.05 s.
  harness.advance(c.interval - 0.1f);
  EXPECT_EQ(aimedShots(*run), 1);
  harness.advance(0.1f);
  EXPECT_EQ(aimedShots(*run), 2);
  EXPECT_EQ(enemy->state, Enemy::kActive);
}

TEST_P(Shooter, TooCloseFiresNothingButTheTimerRestarts) {
  const ShooterCase& c = GetParam();
  // One pixel inside the minimum distance: 39 px for Robot, 99 px for the others.
  Enemy* enemy = c.make(*this, c.range - 1);
  const float startX = enemy->x();
  harness.advance(1.05f);
  EXPECT_EQ(aimedShots(*run), 0);
  // Moved out of range just after the failed try: the next try comes a whole interval later.
  enemy->setPosition(startX + 400, enemy->y());
  // If the failed try at 1 s had left the timer running out, the shot would come at once now that
  // the hero is in range. With an interval of 2 nothing may appear by 2.95 s, and one shot must by
  // 3.05 s.
  harness.advance(c.interval - 0.1f);
  EXPECT_EQ(aimedShots(*run), 0);
  harness.advance(0.1f);
  EXPECT_EQ(aimedShots(*run), 1);
}

TEST_P(Shooter, ADeadShooterNeverShoots) {
  const ShooterCase& c = GetParam();
  Enemy* enemy = c.make(*this, 500);
  enemy->onAttackWithDamage(1);
  // Long enough for two tries of a living shooter: with an interval of 2 they would fall at 1 s
  // and 3 s, within 3.5 s.
  harness.advance(c.interval + 1.5f);
  EXPECT_EQ(aimedShots(*run), 0);
}

TEST_P(Shooter, OffARunItTriesButFiresNothing) {
  const ShooterCase& c = GetParam();
  Enemy* enemy = c.make(*this, 500);
  // Moved into a screen that is not a run: there is no hero to aim at.
  engine::RefPtr<Enemy> keep(enemy);
  // The reference held in keep means the enemy does not depend on its old parent while it moves
  // between layers.
  enemy->removeFromParent();
  auto layer = engine::Node::create();
  layer->addChild(keep);
  auto screen = engine::Scene::create();
  screen->addChild(layer);
  harness.show(screen);
  harness.advance(c.interval + 1.5f);
  EXPECT_EQ(keep->state, Enemy::kActive);
  EXPECT_EQ(keep->parent(), layer.get());
}

INSTANTIATE_TEST_SUITE_P(
    Types, Shooter,
    ::testing::Values(
        ShooterCase{"Robot", Shooter::maker<Robot>({}), 2, 40, false},
        ShooterCase{"RobotBay1GasBag", Shooter::maker<RobotBay1>({1, 1}), 2.5f, 100, true},
        ShooterCase{"RoboBig", Shooter::maker<RoboBig>({}), 2.5f, 100, true},
        ShooterCase{"SmallSpaceShip", Shooter::maker<SpaceShip>({0, 1}), 2.5f, 100, false},
        ShooterCase{"BigSpaceShip", Shooter::maker<SpaceShip>({1, 1}), 2.5f, 100, false},
        ShooterCase{"Satthu", Shooter::maker<Satthu>({}), 2.5f, 100, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(EnemyFixture, TheRobotWalksLeftAndStopsWhenKilled) {
  auto* robot = spawn<Robot>(500, 138);
  const float startX = robot->x();
  harness.advance(1);
  EXPECT_NEAR(robot->x(), startX - 60, 0.5f);
  robot->onAttackWithDamage(1);
  const float deadX = robot->x();
  // A second as long as the first, in which a living robot would walk another 60 px.
  harness.advance(1);
  EXPECT_EQ(robot->x(), deadX);
}

TEST_F(EnemyFixture, TheRobotsShotIsScaledAndAimedLeft) {
  auto* robot = spawn<Robot>(500, 300);
  harness.advance(1.05f);
  ASSERT_EQ(aimedShots(*run), 1);
  auto& shot = static_cast<BulletTower1&>(*run->bullets.back());
  EXPECT_FLOAT_EQ(shot.scale(), 1.2f);
  EXPECT_EQ(shot.velocity.x, -300);
  EXPECT_EQ(shot.hitSize, (engine::Size{30, 30}));
  EXPECT_LT(shot.x(), robot->x());
}

TEST_F(EnemyFixture, UnarmedFlyersAndJumpersNeverShoot) {
  spawn<RobotBay1>(500, 300, {0, 10, 1, 5});
  spawn<RobotBay1>(500, 300, {2, 10, 5});
  spawn<RobotRun1>(500, 138, {1});
  // Armed flyers with a 2.5 s interval would have tried at 1 s and 3.5 s by now.
  harness.advance(6);
  EXPECT_EQ(aimedShots(*run), 0);
}

TEST_F(EnemyFixture, TwoWayShotsAnimateTheShooterAndItReturnsToIdle) {
  auto* ship = spawn<SpaceShip>(500, 300, {0, 1}, false);
  ASSERT_EQ(ship->variant, 1);
  harness.advance(1.05f);
  ASSERT_EQ(aimedShots(*run), 1);
  auto& docs = harness.engine().documents();
  EXPECT_EQ(ship->body->animation(),
            docs.animation(assets::kEnemiesPshs, assets::anim::kSpaceshipMiniAttack).get());
  // The clock is now at 1.25 s, so the attack animation has to end within a quarter of a second of
  // the shot at 1 s.
  harness.advance(0.2f);
  EXPECT_EQ(ship->body->animation(),
            docs.animation(assets::kEnemiesPshs, assets::anim::kSpaceshipMiniIdle).get());
}

}  // namespace
