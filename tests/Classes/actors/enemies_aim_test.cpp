// The aimed shots reach the hero's height on a line just ahead of him, and fly by their
// velocity until spent.

#include <gtest/gtest.h>

#include "actors/BulletTower1.h"
#include "actors/BulletTower2.h"
#include "harness/Harness.h"

namespace {

using engine::Vec2;

struct AimCase {
  Vec2 from;
  Vec2 hero;
  bool twoWay;
  Vec2 velocity;
};

class Aim : public ::testing::TestWithParam<AimCase> {
 protected:
  harness::Harness harness;
};

TEST_P(Aim, Velocity) {
  const AimCase c = GetParam();
  auto shot = BulletTower1::create();
  ASSERT_NE(shot, nullptr);
  if (c.twoWay)
    shot->launchTwoWay(c.from, c.hero);
  else
    shot->launchLeftward(c.from, c.hero);
  EXPECT_EQ(shot->position(), c.from);
  EXPECT_FLOAT_EQ(shot->velocity.x, c.velocity.x);
  EXPECT_FLOAT_EQ(shot->velocity.y, c.velocity.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Aim,
    ::testing::Values(
        // Leftward: 300 px left per second, reaching the hero's height at x = hero.x + 220.
        AimCase{{820, 315}, {300, 165}, false, {-300, -150}},
        AimCase{{820, 115}, {300, 165}, false, {-300, 50}},
        // Starting on the aim line: no finite slope, it flies level.
        AimCase{{520, 315}, {300, 165}, false, {-300, 0}},
        // Two-way: right of the line x = hero.x + 240 it flies left, left of it right.
        AimCase{{940, 315}, {300, 165}, true, {-400, -150}},
        AimCase{{340, 315}, {300, 165}, true, {400, -300}},
        AimCase{{540, 315}, {300, 165}, true, {400, 0}}));

TEST(AimedShot, TheBigShotIsDrawnTwiceAsLargeWithTheSameHitBox) {
  harness::Harness harness;
  auto small = BulletTower1::create();
  auto big = BulletTower2::create();
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_FLOAT_EQ(big->scale(), 2 * small->scale());
  EXPECT_TRUE(big->body->flipX());
  EXPECT_FALSE(small->body->flipX());
  EXPECT_EQ(big->hitSize, small->hitSize);
  EXPECT_EQ(big->hitSize, (engine::Size{30, 30}));
  EXPECT_EQ(big->damage, 1);
  EXPECT_EQ(big->side, Bullet::kEnemySide);
}

TEST(AimedShot, FliesByItsVelocityAndLeavesHiddenWhenSpent) {
  harness::Harness harness;
  auto layer = engine::Node::create();
  auto shot = BulletTower2::create();
  ASSERT_NE(shot, nullptr);
  layer->addChild(shot);
  shot->launchTwoWay({340, 315}, {300, 165});
  auto scene = engine::Scene::create();
  scene->addChild(layer);
  harness.show(scene);
  harness.advance(0.5f);
  EXPECT_NEAR(shot->x(), 540, 1);
  EXPECT_NEAR(shot->y(), 165, 1);
  shot->die();
  EXPECT_FALSE(shot->body->visible());
  EXPECT_EQ(shot->state, Bullet::kSpent);
  harness.step();
  EXPECT_EQ(shot->state, Bullet::kDetached);
  EXPECT_EQ(shot->parent(), nullptr);
}

}  // namespace
