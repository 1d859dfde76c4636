// The fire block: a touch (die()) disarms it, and it re-arms itself a tenth of a second later.

#include <gtest/gtest.h>

#include "actors/EnemyBlock.h"
#include "enemies_fixture.h"

namespace {

TEST_F(EnemyFixture, TheBlockStartsArmedAndStandsStill) {
  auto* block = spawn<EnemyBlock>(500, 188);
  const engine::Vec2 at = block->position();
  EXPECT_EQ(block->kind, Enemy::kBlock);
  EXPECT_EQ(block->contactDamage, 3);
  EXPECT_EQ(block->hitSize, (engine::Size{100, 100}));
  EXPECT_FLOAT_EQ(block->body->scale(), 1.5f);
  harness.advance(2);
  EXPECT_EQ(block->state, Enemy::kActive);
  EXPECT_EQ(block->position(), at);
}

TEST_F(EnemyFixture, ATouchDisarmsTheBlockForATenthOfASecondEachTime) {
  auto* block = spawn<EnemyBlock>(500, 188);
  for (int touch = 0; touch < 3; ++touch) {
    block->die();
    EXPECT_EQ(block->state, Enemy::kDying);
    harness.advance(0.09f);
    EXPECT_EQ(block->state, Enemy::kDying);
    harness.advance(0.03f);
    EXPECT_EQ(block->state, Enemy::kActive);
  }
}

}  // namespace
