// A boss keeps 600 px ahead of the hero at height 320, fading in from its first frame; a
// transformed hero pins it just in front of him in its flying pose.

#include <gtest/gtest.h>

#include "actors/Vedu.h"
#include "actors/Videvo.h"
#include "bosses_fixture.h"

namespace {

TEST_F(BossFixture, EngagesOnItsFirstFrameAtTheGuardPlaceAndFadesIn) {
  auto* boss = spawnBoss(250);
  EXPECT_EQ(boss->body->opacity(), 0);
  EXPECT_FALSE(boss->engaged);
  harness.step();
  EXPECT_TRUE(boss->engaged);
  EXPECT_EQ(boss->position(), engine::Vec2(hero().x() + 600, 320));
  // Sampled after half a second and again at one second: the fade is under way at the first and
  // complete at the second.
  harness.advance(0.5f);
  EXPECT_GT(boss->body->opacity(), 0);
  EXPECT_LT(boss->body->opacity(), 255);
  harness.advance(0.5f);
  EXPECT_EQ(boss->body->opacity(), 255);
}

TEST_F(BossFixture, FollowsTheHero) {
  auto* boss = spawnBoss();
  harness.step();
  // Height 300 here and 320 below: the boss copies the hero's x but not his height.
  hero().setPosition(hero().x() + 250, 300);
  harness.step();
  EXPECT_EQ(boss->position(), engine::Vec2(hero().x() + 600, 320));
}

TEST_F(BossFixture, BehindTheHeroItDoesNotEngage) {
  // The x is an offset from the hero, so this puts the boss 700 px behind him.
  auto* boss = spawn<Vivo>(-700, 320, {}, false);
  harness.advance(0.5f);
  EXPECT_FALSE(boss->engaged);
  EXPECT_EQ(boss->position(), engine::Vec2(hero().x() - 700, 320));
  // The fade starts with engaging, so the boss also stays invisible.
  EXPECT_EQ(boss->body->opacity(), 0);
}

TEST_F(BossFixture, ATransformedHeroPinsItInFrontInItsFlyingPoseUntilTheTransformationEnds) {
  auto* boss = spawnBoss();
  harness.step();
  hero().transformed = true;
  hero().setPosition(hero().x(), 290);
  harness.step();
  EXPECT_TRUE(boss->flying);
  EXPECT_TRUE(plays(*boss, assets::anim::kVorozuFly));
  EXPECT_EQ(boss->x(), hero().x() + 80);
  // 290 + 66.67 - 20 is about 336.67; the third has no exact float, hence the tolerance.
  EXPECT_NEAR(boss->y(), 290 + 200.0f / 3 - 20, 1e-3);

  hero().transformed = false;
  harness.step();
  EXPECT_FALSE(boss->flying);
  EXPECT_TRUE(plays(*boss, assets::anim::kVorozuIdle));
  EXPECT_EQ(boss->position(), engine::Vec2(hero().x() + 600, 320));
}

struct BossCase {
  const char* name;
  // A factory rather than a boss, because the table is built before the fixture has set anything
  // up.
  engine::RefPtr<Vivo> (*make)();
  int hp;
  int score;
  const char* idle;
};

class BossKind : public BossFixture, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossKind, HitPointsScoreAndTouchBox) {
  const BossCase c = GetParam();
  Vivo* boss = addBoss(c.make());
  EXPECT_EQ(boss->kind, Enemy::kBoss);
  EXPECT_EQ(boss->side, Enemy::kEnemySide);
  EXPECT_EQ(boss->score, c.score);
  EXPECT_EQ(boss->contactDamage, 1);
  EXPECT_EQ(boss->hitSize, engine::Size(20, 200));
  EXPECT_TRUE(plays(*boss, c.idle));
  // One hit point short survives; the last one kills.
  boss->onAttackWithDamage(static_cast<float>(c.hp - 1));
  EXPECT_EQ(boss->state, Enemy::kHurt);
  // Outlasts the half second of immunity, so the next hit counts.
  harness.advance(0.6f);
  EXPECT_EQ(boss->state, Enemy::kActive);
  boss->onAttackWithDamage(1);
  EXPECT_EQ(boss->state, Enemy::kDying);
}

// Gives each boss class a factory of one common type, so that they all fit the same field of
// BossCase; what T::create() returns has to convert to a Vivo pointer.
template <class T>
engine::RefPtr<Vivo> make() {
  return T::create();
}

// The last argument names each case after its boss instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Bosses, BossKind,
    ::testing::Values(BossCase{"Vivo", &make<Vivo>, 30, 1500, assets::anim::kVorozuIdle},
                      BossCase{"Videvo", &make<Videvo>, 30, 2000, assets::anim::kDodaridIdle},
                      BossCase{"Vedu", &make<Vedu>, 50, 2000, assets::anim::kCellIdle}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
