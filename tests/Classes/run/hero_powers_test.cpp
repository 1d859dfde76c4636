// The hero's transformation and magnet, and his hit box, on a running field.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "run_fixture.h"
#include "services/AssetCatalog.h"

namespace {

using engine::Color3B;

// Drives the hero's powers directly through his own methods on a started run, then lets the
// harness advance time to see what their timers leave behind. The transformation, the attack pose
// and the magnet can overlap, so several tests start one while another is pending and check that
// neither ends the other early. Speed, hit box, animation and attached nodes are read back from
// the hero. The scene takes part where it steps him, shoots for him or stops at the game over.
class HeroPowers : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    startRun();
  }
  bool magnetShown() {
    // The pointer alone is not enough: the magnet counts as shown only while it is also attached
    // to the body.
    for (const auto& child : hero().body->children())
      if (child.get() == hero().magnet.get()) return hero().magnet != nullptr;
    return false;
  }
};

TEST_F(HeroPowers, TransformationQuadruplesTheSpeedAndWidensTheBox) {
  hero().xayda();
  EXPECT_TRUE(hero().transformed);
  EXPECT_FLOAT_EQ(hero().speed, 1200);
  EXPECT_FLOAT_EQ(hero().speedBeforeTransform, 300);
  EXPECT_EQ(hero().hitSize, engine::Size(320, 200));
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHeroXayda);
}

TEST_F(HeroPowers, SecondTransformationIsIgnored) {
  hero().xayda();
  harness.advance(2);
  const float left = hero().transformTimeLeft;
  // Taken a second time, the power would store 1200 as the speed to return to and quadruple it to
  // 4800, besides restarting the clock.
  hero().xayda();
  EXPECT_FLOAT_EQ(hero().transformTimeLeft, left);
  EXPECT_FLOAT_EQ(hero().speed, 1200);
  EXPECT_FLOAT_EQ(hero().speedBeforeTransform, 300);
}

struct PendingFree {
  const char* name;
  bool transform;
  const char* animation;
};

// HeroPowers is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HeroAttackPose : public HeroPowers, public ::testing::WithParamInterface<PendingFree> {};

TEST_P(HeroAttackPose, TransformationCancelsThePendingFree) {
  hero().attack();
  if (GetParam().transform) hero().xayda();
  // Long enough for the attack pose to end by itself. In the transformed case a free() still
  // pending from the attack would end the transformation within this time.
  harness.advance(0.5f);
  EXPECT_EQ(hero().body->color(), (Color3B{255, 255, 255}));
  EXPECT_EQ(hero().body->animation()->name(), GetParam().animation);
  EXPECT_EQ(hero().transformed, GetParam().transform);
}

INSTANTIATE_TEST_SUITE_P(Attack, HeroAttackPose,
                         ::testing::Values(PendingFree{"Plain", false, assets::anim::kHeroRun},
                                           PendingFree{"Transformed", true,
                                                       assets::anim::kHeroXayda}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPowers, AttackWhileTransformedChangesNothing) {
  hero().xayda();
  hero().attack();
  EXPECT_EQ(hero().body->color(), (Color3B{255, 255, 255}));
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHeroXayda);
  // The scene's own attack is tried too, since it is the one that would add a bullet.
  run->heroAttack();
  EXPECT_TRUE(run->bullets.empty());
}

TEST_F(HeroPowers, SpeedEasesBackDuringTheLastFourSeconds) {
  hero().xayda();
  harness.advance(7.9f);
  EXPECT_FLOAT_EQ(hero().speed, 1200);
  harness.advance(0.1f);
  harness.advance(2);
  // The easing starts about 8 s in and takes 60 a second, so two seconds later the speed is near
  // 1080. One step is worth 1, and the tolerance of 1.5 covers a step's difference in when it
  // began.
  EXPECT_NEAR(hero().speed, 1200 - 60 * 2, 1.5f);
}

TEST_F(HeroPowers, FreeEndsTheTransformationWithANewTrail) {
  hero().xayda();
  // Kept only to compare addresses: free() replaces the trail, so this must not be dereferenced
  // afterwards.
  const auto* xaydaTrail = hero().trail.get();
  hero().free();
  EXPECT_FALSE(hero().transformed);
  EXPECT_EQ(hero().hitSize, engine::Size(60, 60));
  EXPECT_NE(hero().trail.get(), xaydaTrail);
  EXPECT_EQ(hero().trail->parent(), &hero());
  EXPECT_EQ(hero().trail->position(), engine::Vec2(-10, -6));
  // free() leaves the speed to the scene.
  EXPECT_FLOAT_EQ(hero().speed, 1200);
}

struct MagnetCase {
  const char* name;
  float transformAt;     // < 0: never
  float secondPickUpAt;  // < 0: none
};

class HeroMagnet : public HeroPowers, public ::testing::WithParamInterface<MagnetCase> {};

TEST_P(HeroMagnet, EndsFiveSecondsAfterThePickUp) {
  const MagnetCase& c = GetParam();
  hero().heroAddonNamCham();
  EXPECT_EQ(hero().magnetState, Korvath::kMagnetOn);
  EXPECT_TRUE(magnetShown());
  float t = 0;
  // Takes times counted from the first pick-up and advances by the difference. With events at 1
  // and 3 it advances 1, 2, then 1.9 to reach 4.9. Times must not go backwards.
  const auto until = [&](float when) {
    harness.advance(when - t);
    t = when;
  };
  // The later pick-up and the transformation, in time order.
  std::vector<std::pair<float, std::function<void()>>> events;
  if (c.secondPickUpAt >= 0)
    events.emplace_back(c.secondPickUpAt, [&] { hero().heroAddonNamCham(); });
  if (c.transformAt >= 0) events.emplace_back(c.transformAt, [&] { hero().xayda(); });
  // The pick-up is added first even when it comes later: in BothAtOnce the list starts as 3, 1,
  // and unsorted it would ask for an advance of -2.
  std::sort(events.begin(), events.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [when, event] : events) {
    until(when);
    event();
  }
  // 4.9 and 5.1 bracket the five seconds with six steps to spare on each side.
  until(4.9f);
  EXPECT_EQ(hero().magnetState, Korvath::kMagnetOn);
  EXPECT_TRUE(magnetShown());
  until(5.1f);
  EXPECT_EQ(hero().magnetState, Korvath::kNoMagnet);
  EXPECT_FALSE(magnetShown());
  // A second pick-up at 3 would run out at 8 if it had started a timer of its own; nothing may
  // have come back by then.
  until(8);
  EXPECT_EQ(hero().magnetState, Korvath::kNoMagnet);
}

INSTANTIATE_TEST_SUITE_P(Magnet, HeroMagnet,
                         ::testing::Values(MagnetCase{"Alone", -1, -1},
                                           MagnetCase{"AcrossATransformation", 2, -1},
                                           MagnetCase{"SecondPickUpDoesNotExtend", -1, 3},
                                           MagnetCase{"BothAtOnce", 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPowers, DieGlidesToTheGroundAndKeepsItsAnimation) {
  hero().jump();
  harness.advance(1);
  // As at the game over: the scene no longer steps the hero.
  run->playState = SurviveScene::kOver;
  hero().die();
  EXPECT_EQ(hero().motionState, Korvath::kDead);
  EXPECT_FALSE(hero().trail->visible());
  // Once he is dead a change of animation is refused, so a late call cannot set him running again.
  hero().setState(assets::anim::kHeroRun);
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHeroDie);
  harness.advance(0.5f);
  EXPECT_FLOAT_EQ(hero().y(), 148);
}

TEST_F(HeroPowers, HitBoxFormsCountTouchingEdges) {
  const engine::Vec2 c = hero().position();
  struct Case {
    engine::Vec2 point;
    engine::Size size;
    bool hit;
  };
  // The plain box is 60 x 60, so a point hits up to 30 px from the centre on each axis. A 40 x 40
  // target adds its half of 20: 50 still touches, 50.5 misses.
  for (const Case& k :
       {Case{c + engine::Vec2(30, 30), {}, true}, Case{c + engine::Vec2(-30, 0), {}, true},
        Case{c + engine::Vec2(30.5f, 0), {}, false}, Case{c + engine::Vec2(0, -30.5f), {}, false},
        Case{c + engine::Vec2(50, 0), {40, 40}, true},
        Case{c + engine::Vec2(0, -50), {40, 40}, true},
        Case{c + engine::Vec2(50.5f, 0), {40, 40}, false},
        Case{c + engine::Vec2(0, 60), {40, 40}, false}}) {
    EXPECT_EQ(hero().isOverMe(k.point, k.size), k.hit) << k.point.x << "," << k.point.y;
    // The form without a size must agree with an empty size.
    if (k.size == engine::Size{}) {
      EXPECT_EQ(hero().isOverMe(k.point), k.hit);
    }
  }
}

TEST_F(HeroPowers, TransformedLandingOnlyResetsTheMotion) {
  hero().xayda();
  harness.keyDown(engine::Key::Space);
  harness.advance(0.5f);
  harness.keyUp(engine::Key::Space);
  // Up and down again takes 2.5 s, well inside the transformation, so its animation must outlast
  // the landing that would otherwise bring back the run.
  harness.advance(2);
  EXPECT_EQ(hero().motionState, Korvath::kRunning);
  EXPECT_EQ(effects(assets::kStandMp3), 1);
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHeroXayda);
  EXPECT_EQ(hero().cloud->opacity(), 0);
}

}  // namespace
