// A hit costs hit points (truncated toward zero), flashes the body red and gives half a
// second of immunity; the last hit point lost starts the death show.

#include <gtest/gtest.h>

#include "actors/RoboBig.h"
#include "actors/Robot.h"
#include "actors/RobotRun1.h"
#include "enemies_fixture.h"

namespace {

constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

struct HitCase {
  int hp;
  float damage;
  int hpAfter;
  int stateAfter;
};

class EnemyHit : public EnemyFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHit, HitPointsAndState) {
  const HitCase c = GetParam();
  auto* robot = spawn<Robot>(400, 200);
  robot->hp = c.hp;
  robot->onAttackWithDamage(c.damage);
  EXPECT_EQ(robot->hp, c.hpAfter);
  EXPECT_EQ(robot->state, c.stateAfter);
  EXPECT_EQ(robot->body->color(), kRed);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyHit,
                         ::testing::Values(HitCase{0, 1, -1, Enemy::kDying},
                                           HitCase{0, 0.5f, 0, Enemy::kDying},
                                           HitCase{1, 1, 0, Enemy::kDying},
                                           HitCase{3, 1.5f, 1, Enemy::kHurt},
                                           HitCase{3, 2.9f, 0, Enemy::kDying}));

TEST_F(EnemyFixture, ASurvivedHitGivesHalfASecondOfImmunityThenTheColourReturns) {
  auto* robot = spawn<Robot>(400, 200);
  // One point would kill a fresh robot, so it gets enough to survive the hit.
  robot->hp = 3;
  robot->onAttackWithDamage(1);
  harness.advance(0.45f);
  EXPECT_EQ(robot->state, Enemy::kHurt);
  EXPECT_EQ(robot->body->color(), kRed);
  harness.advance(0.1f);
  EXPECT_EQ(robot->state, Enemy::kActive);
  EXPECT_EQ(robot->body->color(), kWhite);
  EXPECT_EQ(robot->hp, 2);
}

TEST_F(EnemyFixture, ASurvivedHitEndsTheEntranceMovement) {
  auto* jumper = spawn<RobotRun1>(600, 138, {0});
  jumper->hp = 3;
  harness.advance(0.5f);
  // Proves the entrance was under way before the hit; otherwise standing still afterwards would
  // mean nothing.
  const float movedBefore = jumper->x();
  EXPECT_LT(movedBefore, hero().x() + 600);
  jumper->onAttackWithDamage(1);
  // Past the end of the immunity, so the stillness checked next is not just a pause during the
  // flash.
  harness.advance(0.6f);
  const engine::Vec2 stopped = jumper->position();
  harness.advance(1);
  EXPECT_EQ(jumper->position(), stopped);
}

// The robot's actions run on after death, so the flash still ends and restores the colour, but its
// end must not bring the state back to active.
TEST_F(EnemyFixture, AKillThatKeepsActionsGetsItsColourBackButStaysDying) {
  auto* robot = spawn<Robot>(400, 200);
  robot->onAttackWithDamage(1);
  harness.advance(0.6f);
  EXPECT_EQ(robot->body->color(), kWhite);
  EXPECT_EQ(robot->state, Enemy::kDying);
}

// Here death stops the actions, among them the one that would have restored the colour.
TEST_F(EnemyFixture, AKillThatStopsActionsKeepsTheRedTint) {
  auto* big = spawn<RoboBig>(400, 200);
  big->onAttackWithDamage(1);
  harness.advance(0.6f);
  EXPECT_EQ(big->body->color(), kRed);
  EXPECT_EQ(big->state, Enemy::kDying);
}

struct OverCase {
  engine::Vec2 point;
  engine::Size size;
  bool over;
};

class EnemyHitBox : public EnemyFixture, public ::testing::WithParamInterface<OverCase> {};

// A 60 x 60 box at (500, 300): edges at x 470..530, y 270..330.
TEST_P(EnemyHitBox, TouchingEdgesCount) {
  const OverCase c = GetParam();
  auto* robot = spawn<Robot>(0, 300, {}, false);
  // Set outright, since spawn places an enemy relative to the hero.
  robot->setPosition(500, 300);
  // A point without a size must behave as one of size zero.
  if (c.size.width == 0 && c.size.height == 0) {
    EXPECT_EQ(robot->isOverMe(c.point), c.over);
  }
  EXPECT_EQ(robot->isOverMe(c.point, c.size), c.over);
}

// A sized box is centred on its point, so half sizes add up: 30 + 15 reaches x 545 and y 255, and
// 30 + 30 on both axes just touches the corner from (440, 240).
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyHitBox,
    ::testing::Values(OverCase{{500, 300}, {}, true}, OverCase{{530, 330}, {}, true},
                      OverCase{{470, 270}, {}, true}, OverCase{{530.5f, 300}, {}, false},
                      OverCase{{500, 269.5f}, {}, false}, OverCase{{545, 300}, {30, 30}, true},
                      OverCase{{546, 300}, {30, 30}, false}, OverCase{{500, 255}, {30, 30}, true},
                      OverCase{{500, 254}, {30, 30}, false}, OverCase{{440, 240}, {60, 60}, true}));

}  // namespace
