// A boss fires its aimed shot 1 s after engaging and then every 2 s, none while the hero is
// transformed; dying, it stops, plays its death and its body goes 0.4 s later.

#include <gtest/gtest.h>

#include "bosses_fixture.h"

namespace {

TEST_F(BossFixture, FiresOneSecondAfterEngagingThenEveryTwoSeconds) {
  spawnBoss();
  // Checked 0.05 s to each side of both due times: no shot at 0.95 s, one at 1.05 s, still one at
  // 2.95 s, two at 3.05 s.
  harness.advance(0.95f);
  EXPECT_TRUE(shots().empty());
  harness.advance(0.1f);
  EXPECT_EQ(shots().size(), 1u);
  harness.advance(1.9f);
  EXPECT_EQ(shots().size(), 1u);
  harness.advance(0.1f);
  EXPECT_EQ(shots().size(), 2u);
}

TEST_F(BossFixture, TheShotLeavesAboveTheBossAndPassesTheHerosFiringHeightAtHisX) {
  auto* boss = spawnBoss();
  hero().setPosition(hero().x(), 200);
  harness.advance(0.95f);
  while (shots().empty()) harness.step();
  // The loop above stops on the frame the shot appears, before it has flown, so its position is
  // still the launch point.
  VivoBullet* shot = shots().front();
  EXPECT_EQ(shot->position(), boss->position() + engine::Vec2(-50, 50));
  EXPECT_EQ(shot->side, Bullet::kEnemySide);
  EXPECT_EQ(shot->damage, 1);
  EXPECT_EQ(shot->hitSize, engine::Size(68, 68));
  EXPECT_EQ(shot->velocity.x, -300);
  // From (hero.x + 550, 370) to (hero.x, 200): 170 down over 550 across.
  EXPECT_NEAR(shot->velocity.y, -300.0f * 170 / 550, 1e-3);
  EXPECT_EQ(shot->body->opacity(), 0);
  harness.advance(0.2f);
  EXPECT_EQ(shot->body->opacity(), 255);
  // It flies on by its velocity.
  const engine::Vec2 before = shot->position();
  // Six steps are a tenth of a second, so 300 px/s gives 30 px.
  harness.step(6);
  EXPECT_NEAR(shot->x(), before.x - 30, 1e-3);
  EXPECT_NEAR(shot->y(), before.y + shot->velocity.y / 10, 1e-3);
}

TEST_F(BossFixture, ASpentShotLeavesTheFieldOnItsNextStep) {
  spawnBoss();
  harness.advance(0.95f);
  while (shots().empty()) harness.step();
  // Holds a reference, so the shot can still be inspected after the layer has dropped it.
  engine::RefPtr<VivoBullet> shot(shots().front());
  shot->die();
  const engine::Vec2 at = shot->position();
  harness.step();
  EXPECT_EQ(shot->state, Bullet::kDetached);
  EXPECT_EQ(shot->parent(), nullptr);
  EXPECT_EQ(shot->position(), at);
}

TEST_F(BossFixture, EachAttackPlaysTheAttackAnimationThenReturnsToIdle) {
  auto* boss = spawnBoss();
  harness.advance(0.95f);
  while (shots().empty()) harness.step();
  EXPECT_TRUE(plays(*boss, assets::anim::kVorozuAttack));
  harness.advance(
      engine::Engine::get().documents().duration(assets::kBossPshs, assets::anim::kVorozuAttack));
  EXPECT_TRUE(plays(*boss, assets::anim::kVorozuIdle));
}

TEST_F(BossFixture, NeverFiresAtATransformedHeroAndItsClockKeepsRestarting) {
  auto* boss = spawnBoss();
  hero().transformed = true;
  // Six seconds span several firing periods; a clock that ran on instead of restarting would pass
  // 2.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    harness.step();
    EXPECT_GE(boss->attackTimer, 0);
    EXPECT_LE(boss->attackTimer, 2);
  }
  EXPECT_TRUE(shots().empty());
  // A period that ended during the transformation passed without a shot; the next one fires.
  hero().transformed = false;
  // Periods ended near 1, 3 and 5 s, so the next ends near 7 s; the window closes at about 8 s,
  // before the one after it.
  harness.advance(2.05f);
  EXPECT_EQ(shots().size(), 1u);
}

TEST_F(BossFixture, DyingItStopsPlaysItsDeathAndItsBodyGoesAfterFourTenths) {
  auto* boss = spawnBoss();
  harness.step();
  boss->onAttackWithDamage(static_cast<float>(boss->hp));
  EXPECT_EQ(boss->state, Enemy::kDying);
  EXPECT_EQ(boss->targetHero, nullptr);
  EXPECT_TRUE(plays(*boss, assets::anim::kVorozuDie));
  const engine::Vec2 at = boss->position();
  harness.advance(0.35f);
  EXPECT_TRUE(boss->body->visible());
  harness.advance(0.05f);
  EXPECT_FALSE(boss->body->visible());
  // A living boss would follow this move, and the 3 s also run past the time its first shot was
  // due.
  hero().setPosition(hero().x() + 100, hero().y());
  harness.advance(3);
  EXPECT_EQ(boss->position(), at);
  EXPECT_TRUE(shots().empty());
}

TEST_F(BossFixture, TheKillingHitKeepsTheRedTint) {
  auto* boss = spawnBoss();
  harness.step();
  boss->onAttackWithDamage(static_cast<float>(boss->hp));
  // Twice the half second a flash lasts, so a restored colour would have shown by now.
  harness.advance(1);
  EXPECT_EQ(boss->body->color(), engine::Color3B(255, 0, 0));
}

TEST_F(BossFixture, AFlashEndingDuringAnAttackCancelsTheReturnToIdleUntilTheNextAttack) {
  auto* boss = spawnBoss();
  harness.advance(0.95f);
  // The flash ends 0.5 s after this hit, before the coming attack's animation does.
  boss->onAttackWithDamage(1);
  while (shots().empty()) harness.step();
  // Had the return to idle still been pending, it would have run by now, well before the second
  // shot near 3 s.
  harness.advance(1.5f);
  EXPECT_EQ(shots().size(), 1u);
  EXPECT_TRUE(plays(*boss, assets::anim::kVorozuAttack));
  while (shots().size() < 2) harness.step();
  // No hit disturbs this attack, so its return to idle goes through.
  harness.advance(0.55f);
  EXPECT_TRUE(plays(*boss, assets::anim::kVorozuIdle));
}

}  // namespace
