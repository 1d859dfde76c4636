/*
 * Follows the application from launch through background, foreground and a second native start.
 * The launch tests build an offscreen game and look at the first screen and the saved values; the
 * Lifecycle fixture uses the harness with a moving node, comparing step and draw counters and
 * positions before and after. The last test checks the backend's own texture recreation by
 * comparing pixels.
 */
#include <gtest/gtest.h>

#include "OffscreenGame.h"
#include "app/NativeHooks.h"
#include "app/TestCard.h"
#include "engine/core/Act.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/TextureCache.h"
#include "harness/Harness.h"
#include "menus/HomeScene.h"
#include "services/SaveKeys.h"

namespace {

using engine::RecordingAudio;

// The window is 1280 x 720 while the design size stays 960 x 640, so layout does not depend on the
// window.
TEST(Launch, FirstStartConfiguresTheViewAndOpensTheFirstScreen) {
  OffscreenGame game({1280, 720}, 1, "card");
  engine::Engine& e = game.engine();
  EXPECT_EQ(e.designSize(), engine::Size(960, 640));
  EXPECT_FALSE(e.statsShown());
  EXPECT_FLOAT_EQ(e.frameInterval(), 1.0f / 60);
  ASSERT_NE(e.runningScene(), nullptr);
  EXPECT_NE(harness::Harness::findIn<TestCard>(e.runningScene()), nullptr);
  EXPECT_EQ(e.screenCount(), 1u);
  EXPECT_EQ(engine::Application::instance(), &game.app());
}

TEST(Launch, WithoutAStartScreenTheHomeScreenOpensAndDoesTheFirstLaunchBookkeeping) {
  OffscreenGame game({960, 640}, 1, "");
  ASSERT_NE(game.engine().runningScene(), nullptr);
  EXPECT_NE(harness::Harness::findIn<HomeScene>(game.engine().runningScene()), nullptr);
  // The first home screen switches the sound on, so its music starts.
  EXPECT_EQ(game.audio().music(), "home.mp3");
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundEffect));
  EXPECT_EQ(SaveKeys::read(SaveKeys::kPlayTotal), 1);
  EXPECT_EQ(SaveKeys::read(SaveKeys::kCurrentMana), 15);
}

// Counting a launch belongs to the home screen, not to the application start, so opening the card
// leaves the total at 0 and plays no music.
TEST(Launch, AnotherFirstScreenLeavesTheLaunchUncounted) {
  OffscreenGame game({960, 640}, 1, "card");
  EXPECT_EQ(SaveKeys::read(SaveKeys::kPlayTotal), 0);
  EXPECT_EQ(game.audio().music(), "");
}

TEST(Launch, AnUnknownFirstScreenIsReportedAndNothingRuns) {
  OffscreenGame game({960, 640}, 1, "nowhere");
  EXPECT_EQ(game.engine().runningScene(), nullptr);
  EXPECT_TRUE(game.engine().log().contains("first screen \"nowhere\" could not be opened"));
  // A frame with no running scene must be harmless.
  game.engine().frame(engine::Engine::kStep);
}

// Through the harness, whose application has the game's own background hooks: a node that
// moves steadily shows whether steps and actions run.
class Lifecycle : public testing::Test {
 protected:
  // The probe covers 600 points in 10 seconds, one point a step at sixty steps a second. Three
  // steps put it in motion before a test begins, and ten seconds are long enough that it is still
  // moving afterwards.
  void SetUp() override {
    h_.show(TestCard::scene());
    probe_ = engine::Node::create();
    h_.running()->addChild(probe_);
    probe_->runAction(engine::Act::moveBy(10, {600, 0}));
    h_.engine().audio().playMusic("background.mp3", true);
    h_.step(3);
  }

  // Static, because it is called in the initialiser of h_, while the fixture is still being
  // constructed. Drawing is switched on so that the draw counter has something to count.
  static harness::Options drawing() {
    harness::Options options;
    options.draw = true;
    return options;
  }

  harness::Harness h_{drawing()};
  engine::RefPtr<engine::Node> probe_;
};

TEST_F(Lifecycle, BackgroundStopsStepsActionsAndDrawingAndPausesTheMusic) {
  engine::Engine& e = h_.engine();
  const uint64_t steps = e.stepCount(), draws = e.drawCount();
  const engine::Vec2 where = probe_->position();
  h_.enterBackground();
  EXPECT_FALSE(e.loopRunning());
  EXPECT_EQ(h_.audio().musicState(), RecordingAudio::MusicState::Paused);
  // Time is offered both ways, as single steps and as one long frame of five seconds; neither may
  // move the counters.
  h_.step(30);
  e.frame(5.0);
  EXPECT_EQ(e.stepCount(), steps);
  EXPECT_EQ(e.drawCount(), draws);
  EXPECT_EQ(probe_->position(), where);
}

TEST_F(Lifecycle, ForegroundContinuesAtTheSameFrameAndResumesTheMusic) {
  engine::Engine& e = h_.engine();
  h_.enterBackground();
  h_.advance(2);
  const uint64_t steps = e.stepCount();
  const float x = probe_->x();
  // Forgets the calls made so far, so that the count of "resume" below covers the return to the
  // foreground alone.
  h_.audio().clear();
  h_.enterForeground();
  EXPECT_TRUE(e.loopRunning());
  EXPECT_EQ(h_.audio().musicState(), RecordingAudio::MusicState::Playing);
  EXPECT_EQ(h_.audio().count("resume", "background.mp3"), 1);
  h_.step();
  // Exactly one step, even though time went by in the background: the loop must not catch up on
  // it.
  EXPECT_EQ(e.stepCount(), steps + 1);
  EXPECT_NEAR(probe_->x(), x + 600 * engine::Engine::kStep / 10, 1e-3);
}

TEST_F(Lifecycle, ForegroundWithoutMusicStartsNone) {
  h_.engine().audio().stopMusic();
  h_.enterBackground();
  h_.enterForeground();
  EXPECT_EQ(h_.audio().musicState(), RecordingAudio::MusicState::Stopped);
}

TEST_F(Lifecycle, SecondStartKeepsTheScreenReloadsTexturesAndPostsTheNotification) {
  engine::Engine& e = h_.engine();
  auto texture = e.textures().get("particle-dot.png");
  ASSERT_TRUE(texture->valid());
  // The cache keeps the texture object and gives it a new id on reload, so holders of the object
  // go on drawing while a bare id kept from before would be stale.
  const engine::TextureId before = texture->id();
  engine::Scene* screen = e.runningScene();
  int notified = 0;
  e.notifications().addObserver(this, "event_come_to_foreground", [&] { ++notified; });
  EXPECT_EQ(nativeStart(1920, 1080, NativeHost{}), nullptr) << "no second application";
  // The observer writes to a local variable through a reference, so it has to be gone before the
  // test returns.
  e.notifications().removeObserver(this);
  EXPECT_EQ(e.runningScene(), screen);
  EXPECT_EQ(e.screenCount(), 1u);
  EXPECT_NE(engine::Application::instance(), nullptr);
  EXPECT_EQ(e.textures().reloadCount(), 1);
  EXPECT_NE(texture->id(), before);
  EXPECT_EQ(notified, 1);
  // The run goes on where it was.
  const float x = probe_->x();
  h_.step();
  EXPECT_GT(probe_->x(), x);
}

TEST_F(Lifecycle, ALostDrawingContextTakesTheSecondStartPath) {
  engine::Engine& e = h_.engine();
  engine::Scene* screen = e.runningScene();
  int notified = 0;
  e.notifications().addObserver(this, "event_come_to_foreground", [&] { ++notified; });
  engine::InputEvent lost;
  lost.type = engine::InputEvent::Type::ContextLost;
  // Handed over directly instead of being queued, so its effects can be checked without a step.
  e.handleEvent(lost);
  e.notifications().removeObserver(this);
  EXPECT_EQ(e.runningScene(), screen);
  EXPECT_EQ(e.textures().reloadCount(), 1);
  EXPECT_EQ(notified, 1);
}

// Unlike a reload through the texture cache, recreation inside the backend must not change the
// ids, since scenes go on drawing with the ones they have. No step runs between the two pictures,
// so they must match exactly. The grid takes 11 rows of 11 points, 121 pixels in all.
TEST(OffscreenBackend, RecreatedTexturesKeepTheirIdsAndPictures) {
  OffscreenGame game({960, 640}, 1, "run");
  auto frame = [&] {
    game.engine().draw();
    std::vector<engine::Color4B> samples;
    for (float y = 5; y < 640; y += 63)
      for (float x = 5; x < 960; x += 95) samples.push_back(game.pixel(x, y));
    return samples;
  };
  const auto before = frame();
  const size_t textures = game.backend().textureCount();
  ASSERT_GT(textures, 1u);
  game.backend().recreateTextures();
  EXPECT_EQ(game.backend().textureCount(), textures);
  EXPECT_EQ(frame(), before);
}

}  // namespace
