/*
 * Runs emitters from fixture files inside a stepped engine and checks how many particles live,
 * where they are drawn and what happens when a file is bad. `emitterAt` puts an emitter in the
 * scene, the harness moves time on, and `drawn` captures its quads without moving time. The
 * timings rest on the fixture files: trail.plist has 50 particles of 0.5 s and no end, while
 * burst.plist emits for 0.2 s. Log counts show that a broken file or picture is reported once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "engine/core/ParticleEmitter.h"
#include "engine/core/Random.h"
#include "engine/core/TextureCache.h"
#include "loaders_engine_fixture.h"

using engine::BlendMode;
using engine::ParticleEmitter;
using engine::RenderQueue;
using engine::Vec2;
using loaders_fixture::centre;
using loaders_fixture::EngineTest;

namespace {

class Particles : public EngineTest {
 protected:
  // Without `parent` the emitter goes straight into the scene. The returned reference keeps it
  // alive even after it leaves its parent, which the tests rely on when they look at it
  // afterwards.
  engine::RefPtr<ParticleEmitter> emitterAt(const std::string& file, Vec2 at,
                                            engine::Node* parent = nullptr) {
    auto emitter = ParticleEmitter::create(file);
    emitter->setPosition(at);
    (parent ? parent : scene_.get())->addChild(emitter);
    return emitter;
  }
  // Drawing does not step the emitter, so two calls in a row show the same particles and differ
  // only by what was moved in between.
  static RenderQueue drawn(ParticleEmitter& emitter) {
    RenderQueue queue;
    emitter.draw(queue, emitter.nodeToWorld());
    return queue;
  }
};

TEST_F(Particles, EmitsMaxParticlesPerLifespanAndNeverMore) {
  const auto emitter = emitterAt("particles/trail.plist", {480, 320});
  EXPECT_EQ(emitter->particleCount(), 0);  // nothing before it steps
  harness_.advance(0.3f);                  // 50 particles per 0.5 s
  // 50 particles per 0.5 s is 100 a second, so 0.3 s gives 30. The one either way allows for how
  // emission falls on the steps.
  EXPECT_NEAR(emitter->particleCount(), 30, 1);
  // 120 steps are two seconds, four lifespans, so births and deaths have long been in balance. The
  // limit is checked at each step, as a brief overshoot would be missed at the end.
  for (int i = 0; i < 120; ++i) {
    harness_.step();
    ASSERT_LE(emitter->particleCount(), 50);
  }
  EXPECT_GE(emitter->particleCount(), 45);  // as many are born as die
  EXPECT_TRUE(emitter->isActive());
  EXPECT_EQ(engine().log().problemCount(), 0);
}

TEST_F(Particles, ABillionParticlesAreHeldToTheCap) {
  const auto emitter = emitterAt("particles/max-billion.plist", {480, 320});
  EXPECT_EQ(emitter->config().maxParticles, engine::ParticleConfig::kMaxParticles);
  harness_.advance(1);
  EXPECT_LE(emitter->particleCount(), engine::ParticleConfig::kMaxParticles);
  // The lower bound shows that the cap limits the emission and does not switch it off.
  EXPECT_GT(emitter->particleCount(), engine::ParticleConfig::kMaxParticles / 2);
}

TEST_F(Particles, AFiniteEmissionEndsAndTheEmitterRemovesItself) {
  const auto emitter = emitterAt("particles/burst.plist", {480, 320});
  emitter->setRemoveWhenFinished(true);
  // Emission ends at 0.2 s, but particles born late are still alive at 0.25 s, so the emitter must
  // stay in the scene to finish drawing them.
  harness_.advance(0.25f);
  EXPECT_FALSE(emitter->isActive());
  EXPECT_GT(emitter->particleCount(), 0);
  EXPECT_EQ(emitter->parent(), scene_.get());
  harness_.advance(0.4f);  // the last ones live 0.3 s
  EXPECT_EQ(emitter->particleCount(), 0);
  // By now 0.65 s have passed, beyond the 0.2 + 0.3 s after which the last particle is gone.
  EXPECT_EQ(emitter->parent(), nullptr);
  EXPECT_TRUE(scene_->children().empty());
}

TEST_F(Particles, StoppingKeepsTheEmitterWithoutTheFlag) {
  const auto emitter = emitterAt("particles/trail.plist", {480, 320});
  harness_.advance(0.2f);
  // The trail has no end of its own, so stopping it is what lets the count reach 0: the living
  // particles run out their 0.5 s and no new ones follow.
  emitter->stopEmitting();
  harness_.advance(1);
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_EQ(emitter->parent(), scene_.get());
}

TEST_F(Particles, WorldParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  // The parent is moved rather than the emitters, so this also covers world particles under a
  // moving ancestor.
  const auto holder = engine::Node::create();
  scene_->addChild(holder);
  const auto trail = emitterAt("particles/trail.plist", {100, 300}, holder.get());
  const auto attached = emitterAt("particles/trail.plist", {100, 300}, holder.get());
  trail->setParticlesInWorld(true);
  harness_.advance(0.1f);
  const RenderQueue trailBefore = drawn(*trail), attachedBefore = drawn(*attached);
  ASSERT_FALSE(trailBefore.quads().empty());
  // No step runs between the two drawings, so the move is the only difference: the trail's quads
  // must stay put, and the attached ones must shift by the full 250.
  holder->setPosition(250, 0);
  const RenderQueue trailAfter = drawn(*trail), attachedAfter = drawn(*attached);
  ASSERT_EQ(trailAfter.quads().size(), trailBefore.quads().size());
  for (size_t i = 0; i < trailAfter.quads().size(); ++i) {
    EXPECT_NEAR(centre(trailAfter.quads()[i]).x, centre(trailBefore.quads()[i]).x, 0.01f);
    EXPECT_NEAR(centre(attachedAfter.quads()[i]).x, centre(attachedBefore.quads()[i]).x + 250,
                0.01f);
  }
}

TEST_F(Particles, ParticlesRiseFromTheEmitterAndFade) {
  // The trail shoots up at 120 px/s (90 degrees) and fades from opaque to clear.
  const auto emitter = emitterAt("particles/trail.plist", {480, 320});
  harness_.advance(0.2f);
  const RenderQueue queue = drawn(*emitter);
  ASSERT_FALSE(queue.quads().empty());
  const auto spark = engine().textures().get("particles/spark.png");
  bool someAbove = false;
  for (const auto& q : queue.quads()) {
    EXPECT_EQ(q.texture, spark->id());
    EXPECT_EQ(q.blend, BlendMode::Additive);
    // At 120 px/s for 0.2 s the oldest particles climb about 24 px from 320, less a little for
    // gravity, so some must lie above 330.
    someAbove |= centre(q).y > 330;
    // The sideways spread comes from 10 degrees of variance and a source 2 px wide, a few pixels
    // at this age; 40 leaves ample room.
    EXPECT_LT(std::fabs(centre(q).x - 480), 40);
  }
  EXPECT_TRUE(someAbove);
  const auto& oldest = queue.quads().front();
  const auto& newest = queue.quads().back();
  // Quads come out in order of birth, oldest first, so the front one has faded further than the
  // back one.
  EXPECT_LT(oldest.v[0].color.a, newest.v[0].color.a);
}

TEST_F(Particles, RadialParticlesCircleBetweenTheirRadii) {
  const auto emitter = emitterAt("particles/radial.plist", {480, 320});
  harness_.advance(0.2f);
  const RenderQueue queue = drawn(*emitter);
  ASSERT_FALSE(queue.quads().empty());
  for (const auto& q : queue.quads()) {
    const Vec2 c = centre(q);
    const float distance = std::hypot(c.x - 480, c.y - 320);
    // The file's radii are 10 and 100; the half pixel on either side allows for rounding.
    EXPECT_LE(distance, 100.5f);
    EXPECT_GE(distance, 9.5f);
  }
}

TEST_F(Particles, ParticlesNeverSpendTheGamesRandomDraws) {
  const auto emitter = emitterAt("particles/trail.plist", {480, 320});
  // Any draw from the game's generator would use up a scripted value, so three left and 7 still
  // next show that particles draw from another one. Replays of a run depend on this.
  engine().random().script({7, 8, 9});
  harness_.advance(0.3f);
  // Without living particles the checks below would prove nothing.
  ASSERT_GT(emitter->particleCount(), 0);
  EXPECT_EQ(engine().random().scriptedLeft(), 3u);
  EXPECT_EQ(engine().random().next(), 7u);
}

TEST_F(Particles, AnEmbeddedPictureIsUsedWithItsBlendMode) {
  const auto emitter = emitterAt("particles/burst.plist", {480, 320});
  harness_.advance(0.1f);
  const RenderQueue queue = drawn(*emitter);
  ASSERT_FALSE(queue.quads().empty());
  // An embedded picture has no file of its own, so the cache keeps it under the particle file's
  // path with ":textureImageData" added.
  const auto picture = engine().textures().get("particles/burst.plist:textureImageData");
  EXPECT_TRUE(picture->valid());
  EXPECT_EQ(queue.quads()[0].texture, picture->id());
  EXPECT_EQ(queue.quads()[0].blend, BlendMode::Alpha);
}

TEST_F(Particles, ABadFileEmitsNothingAndIsReportedOnce) {
  for (const char* file :
       {"particles/no-such.plist", "particles/truncated.plist", "particles/not-a-number.plist",
        "particles/bad-image.plist", "particles/not-base64.plist", "particles/image-bomb.plist",
        "particles/not-a-plist.plist"}) {
    SCOPED_TRACE(file);
    const auto emitter = emitterAt(file, {480, 320});
    // A bad file still yields an emitter, so game code can place one without checking for null.
    ASSERT_TRUE(emitter);
    harness_.advance(0.5f);
    EXPECT_EQ(emitter->particleCount(), 0);
    EXPECT_FALSE(emitter->isActive());
    EXPECT_TRUE(drawn(*emitter).quads().empty());
    // The emitter was stepped for half a second first, so a report made on each step would count
    // here.
    EXPECT_EQ(problemsNaming(file), 1);
  }
}

TEST_F(Particles, AFileIsReadOnceHoweverManyEmittersUseIt) {
  // An explosion makes an emitter each time: a missing file must not fill the log.
  for (const char* file : {"particles/no-such.plist", "particles/truncated.plist"}) {
    SCOPED_TRACE(file);
    // The emitters stay in the scene from one round to the next, and the five together may add
    // only one line to the log.
    for (int explosion = 0; explosion < 5; ++explosion) {
      const auto emitter = emitterAt(file, {480, 320});
      ASSERT_TRUE(emitter);
      EXPECT_FALSE(emitter->isActive());
    }
    EXPECT_EQ(problemsNaming(file), 1);
  }
  for (int explosion = 0; explosion < 3; ++explosion) {
    const auto emitter = emitterAt("particles/trail.plist", {480, 320});
    EXPECT_EQ(emitter->config().maxParticles, 50);
  }
  // A good file used three times adds no problem and still gives its own settings.
  EXPECT_EQ(problemsNaming("particles/trail.plist"), 0);
}

TEST_F(Particles, AMissingPictureStillEmitsWithThePlaceholder) {
  const auto emitter = emitterAt("particles/missing-texture.plist", {480, 320});
  harness_.advance(0.1f);
  EXPECT_GT(emitter->particleCount(), 0);
  // The settings themselves are good, so only the picture is reported, by its own path.
  EXPECT_EQ(problemsNaming("particles/no-such-spark.png"), 1);
}

}  // namespace
