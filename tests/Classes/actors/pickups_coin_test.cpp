// One coin in forty is a magnet coin; a coin given a target flies 10 px a frame toward it,
// and closes the height gap by 5 px a frame plus a share that shrinks with the target's x.

#include <gtest/gtest.h>

#include "actors/Blood.h"
#include "actors/Coin.h"
#include "enemies_fixture.h"

namespace {

// Checks how a coin's type follows from its random draw and how a coin moves once it is given a
// target. The type tests script the draw and look at the resulting type and picture. The flight
// tests place a coin, call moveTo and then step whole frames, because the movement is defined per
// frame and the expected positions are exact. The last test covers the health pickup, which stays
// where it is put.
struct MagnetCase {
  uint32_t draw;
  int coinType;
};

class CoinMagnet : public EnemyFixture, public ::testing::WithParamInterface<MagnetCase> {};

TEST_P(CoinMagnet, ADrawOfZeroModuloFortyMakesAMagnetCoin) {
  const MagnetCase c = GetParam();
  auto* coin = spawn<Coin>(300, 300, {c.draw}, false);
  EXPECT_EQ(coin->coinType, c.coinType);
  EXPECT_EQ(coin->kind, Enemy::kCoin);
  EXPECT_EQ(coin->hitSize, engine::Size(60, 60));
  EXPECT_FALSE(coin->homing);
  // A magnet coin shows the magnet picture instead of a body.
  EXPECT_EQ(coin->body == nullptr, c.coinType == Coin::kMagnet);
  // One child for both types: the magnet picture replaces the body rather than being added to it.
  EXPECT_EQ(coin->children().size(), 1u);
}

// Multiples of forty, including zero and a large one, give a magnet; 39 and 41 check the
// neighbours on both sides of a multiple.
INSTANTIATE_TEST_SUITE_P(
    Draws, CoinMagnet,
    ::testing::Values(MagnetCase{0, Coin::kMagnet}, MagnetCase{40, Coin::kMagnet},
                      MagnetCase{80000, Coin::kMagnet}, MagnetCase{1, Coin::kOrdinary},
                      MagnetCase{39, Coin::kOrdinary}, MagnetCase{41, Coin::kOrdinary}));

// Positions are absolute, and after is where the coin must be one frame after moveTo.
struct HomingCase {
  const char* name;
  engine::Vec2 from;
  engine::Vec2 target;
  engine::Vec2 after;
};

class CoinHoming : public EnemyFixture, public ::testing::WithParamInterface<HomingCase> {};

TEST_P(CoinHoming, OneFrameOfFlight) {
  const HomingCase c = GetParam();
  auto* coin = spawn<Coin>(0, 0, {1}, false);
  // Overrides the spawn position, which is relative to the hero, so the expected numbers don't
  // depend on where he stands.
  coin->setPosition(c.from);
  coin->moveTo(c.target);
  // Exactly one frame: in the first case x goes from 500 to 490, and y drops by 123.88 + 5 from
  // 300 to 171.12.
  harness.step();
  EXPECT_NEAR(coin->x(), c.after.x, 1e-3);
  EXPECT_NEAR(coin->y(), c.after.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinHoming,
                         ::testing::Values(
                             // Ahead and above: -162 * 130 / 170 - 5.
                             HomingCase{"aheadAndAbove", {500, 300}, {160, 138}, {490, 171.1176f}},
                             HomingCase{"level", {500, 200}, {300, 200}, {490, 200}},
                             HomingCase{"behindFliesRight", {100, 200}, {300, 200}, {110, 200}},
                             // Straight above: -200 * 130 / 300 - 5.
                             HomingCase{"straightAbove", {300, 400}, {300, 200}, {300, 308.3333f}},
                             // Below: 100 * 130 / 610 + 5.
                             HomingCase{"below", {700, 100}, {600, 200}, {690, 126.3115f}},
                             // The divisor is the target's x less the step: no share to give.
                             HomingCase{"targetAtTheStep", {0, 50}, {10, 100}, {10, 55}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyFixture, AStillCoinGivenItsCurrentTargetStaysStill) {
  auto* coin = spawn<Coin>(300, 300, {1}, false);
  const engine::Vec2 at = coin->position();
  // Passing the target the coin already holds must not start a flight; only a different one does.
  coin->moveTo(coin->homingTarget);
  harness.step(10);
  EXPECT_FALSE(coin->homing);
  EXPECT_EQ(coin->position(), at);
}

TEST_F(EnemyFixture, AHomingCoinKeepsFlyingTowardTheLastTargetItWasGiven) {
  auto* coin = spawn<Coin>(300, 300, {1}, false);
  const float startX = coin->x();
  // Called once, at the coin's own height, so the flight is level. The target is 300 px away, so
  // ten frames of 10 px cover a third of the way and the coin is still homing.
  coin->moveTo({hero().x(), 300});
  harness.step(10);
  EXPECT_TRUE(coin->homing);
  EXPECT_NEAR(coin->x(), startX - 100, 1e-3);
  EXPECT_NEAR(coin->y(), 300, 1e-3);
}

TEST_F(EnemyFixture, DyingTakesTheCoinOutOfPlay) {
  auto* coin = spawn<Coin>(300, 300, {1}, false);
  coin->die();
  EXPECT_EQ(coin->state, Enemy::kDying);
}

TEST_F(EnemyFixture, AHealthPickupNeverMoves) {
  auto* blood = spawn<Blood>(300, 200);
  EXPECT_EQ(blood->kind, Enemy::kHealth);
  EXPECT_EQ(blood->side, Enemy::kEnemySide);
  EXPECT_EQ(blood->state, Enemy::kActive);
  EXPECT_EQ(blood->hitSize, engine::Size(60, 60));
  const engine::Vec2 at = blood->position();
  harness.advance(3);
  EXPECT_EQ(blood->position(), at);
}

}  // namespace
