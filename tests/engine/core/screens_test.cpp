// The screen stack, fades, the frame loop and the background, through the real engine.

#include <functional>
#include <string>
#include <vector>

#include "CoreStage.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/TextureCache.h"

namespace {

using engine::Act;
using engine::RefPtr;
using engine::Scene;

// A screen whose release can be observed, with a layer that counts its steps and touches.
class ProbeScene : public Scene {
 public:
  static RefPtr<ProbeScene> make(bool* released = nullptr) {
    auto scene = engine::makeRef<ProbeScene>();
    scene->released_ = released;
    scene->scheduleUpdate();
    auto layer = engine::makeRef<Counter>();
    layer->setTouchEnabled(true);
    scene->counter = layer.get();
    scene->addChild(layer);
    return scene;
  }
  ~ProbeScene() override {
    if (released_) *released_ = true;
  }
  void update(float) override { ++updates; }

  struct Counter : engine::Layer {
    bool touchBegan(const engine::Touch&) override {
      ++touches;
      return true;
    }
    int touches = 0;
  };
  int updates = 0;
  Counter* counter = nullptr;

 private:
  bool* released_ = nullptr;
};

class Screens : public testing::Test {
 protected:
  // Set by the screens' destructors; they outlive the harness, which releases the last screen.
  bool runReleased = false, pauseReleased = false, nextReleased = false, oldReleased = false;
  harness::Harness h;
  engine::Engine& e = h.engine();
};

TEST_F(Screens, APushedUnderScreenIsSuspendedAndResumesOnPop) {
  auto home = ProbeScene::make();
  int moved = 0;
  home->runAction(Act::repeatForever(Act::callback([&] { ++moved; })));
  h.show(home);
  h.step(10);
  auto pause = ProbeScene::make();
  e.pushScene(pause);
  EXPECT_EQ(e.screenCount(), 2u);
  EXPECT_FALSE(home->isRunning());
  h.step(20);
  h.tap({480, 320});
  EXPECT_EQ(home->updates, 10);
  EXPECT_EQ(moved, 10);
  EXPECT_EQ(home->counter->touches, 0);
  EXPECT_EQ(pause->counter->touches, 1);
  e.popScene();
  EXPECT_EQ(e.runningScene(), home.get());
  h.step(5);
  h.tap({480, 320});
  EXPECT_EQ(home->updates, 17);
  EXPECT_EQ(moved, 17);
  EXPECT_EQ(home->counter->touches, 1);
}

TEST_F(Screens, ReplacingFromAPushedScreenReleasesEveryScreenBeneath) {
  h.show(ProbeScene::make(&runReleased));
  e.pushScene(ProbeScene::make(&pauseReleased));
  h.step();
  e.replaceScene(ProbeScene::make(&nextReleased));
  EXPECT_TRUE(runReleased);
  EXPECT_TRUE(pauseReleased);
  EXPECT_FALSE(nextReleased);
  EXPECT_EQ(e.screenCount(), 1u);
}

TEST_F(Screens, ASwitchAskedForDuringAStepTakesEffectAtItsEnd) {
  auto first = ProbeScene::make();
  auto second = ProbeScene::make();
  Scene* seenAfterAsking = nullptr;
  first->runAction(Act::callback([&] {
    e.replaceScene(second);
    seenAfterAsking = e.runningScene();
  }));
  h.show(first);
  h.step();
  EXPECT_EQ(seenAfterAsking, first.get());
  EXPECT_EQ(first->updates, 1);  // the rest of the step still ran on the old screen
  EXPECT_EQ(e.runningScene(), second.get());
  EXPECT_EQ(second->updates, 0);
  h.step();
  EXPECT_EQ(second->updates, 1);
}

TEST_F(Screens, InputAfterASwitchInTheSameStepIsDroppedWithTheScreenItWasAimedAt) {
  // Each touch on the bottom screen pushes a new screen: a double tap that lands in one step
  // must push once, and the second tap must not reach the pushed screen either.
  auto bottom = ProbeScene::make();
  std::vector<RefPtr<ProbeScene>> pushed;
  struct Pusher : engine::Layer {
    std::function<void()> onTouch;
    bool touchBegan(const engine::Touch&) override {
      onTouch();
      return true;
    }
  };
  auto pusher = engine::makeRef<Pusher>();
  pusher->onTouch = [&] {
    pushed.push_back(ProbeScene::make());
    e.pushScene(pushed.back());
  };
  pusher->setTouchEnabled(true);
  pusher->setTouchPriority(-1);
  bottom->addChild(pusher);
  h.show(bottom);
  h.queueTap({480, 320}, 1);
  h.queueTap({480, 320}, 2);
  h.queueBack();
  h.step();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(e.screenCount(), 2u);
  EXPECT_EQ(pushed[0]->counter->touches, 0);
  // Input of the next step reaches the screen that is showing then.
  h.queueTap({480, 320}, 3);
  h.step();
  EXPECT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0]->counter->touches, 1);
}

TEST_F(Screens, AFadeFreezesTheOldScreenTakesNoInputAndReleasesItAtTheMidpoint) {
  auto old = ProbeScene::make(&oldReleased);
  h.show(old);
  auto next = ProbeScene::make();
  e.replaceScene(next, 0.5f);
  old = nullptr;
  EXPECT_TRUE(e.inTransition());
  h.tap({480, 320});  // two steps into the fade
  h.step(12);
  EXPECT_FALSE(oldReleased);
  h.step();  // the fifteenth step of the fade: half of 0.5 s
  EXPECT_TRUE(oldReleased);
  EXPECT_EQ(e.runningScene(), next.get());
  EXPECT_TRUE(next->isRunning());
  h.tap({480, 320});
  h.step(12);
  EXPECT_TRUE(e.inTransition());
  h.step();
  EXPECT_FALSE(e.inTransition());
  EXPECT_EQ(next->counter->touches, 0);
  EXPECT_EQ(next->updates, 15);  // the new screen runs while it fades in
  h.tap({480, 320});
  EXPECT_EQ(next->counter->touches, 1);
}

TEST_F(Screens, AFadeDrawsBlackOverTheScreenDarkestAtTheMidpoint) {
  h.show(ProbeScene::make());
  e.replaceScene(ProbeScene::make(), 1.0f);
  auto blackAlpha = [&] {
    e.draw();
    return static_cast<int>(h.engine().backend().lastFrameStats().quads);
  };
  EXPECT_EQ(blackAlpha(), 0);  // the cover starts out clear: nothing to draw yet
  h.step(15);
  const auto half = std::string(e.inTransition() ? "fading" : "done");
  EXPECT_EQ(half, "fading");
  EXPECT_EQ(blackAlpha(), 1);  // only the black cover: the probe screens draw nothing
  h.step(45);
  EXPECT_FALSE(e.inTransition());
  EXPECT_EQ(blackAlpha(), 0);
}

TEST_F(Screens, PoppingTheLastScreenEndsTheEngine) {
  h.show(ProbeScene::make());
  e.popScene();
  EXPECT_TRUE(e.ended());
}

TEST_F(Screens, BackgroundStopsStepsActionsAndDrawingAndForegroundGoesOnFromTheSameStep) {
  harness::Harness drawn({.draw = true});
  engine::Engine& engine = drawn.engine();
  auto scene = ProbeScene::make();
  int fired = 0;
  scene->runAction(Act::sequence({Act::delay(0.5f), Act::callback([&] { ++fired; })}));
  drawn.show(scene);
  drawn.step(20);
  const auto steps = engine.stepCount(), draws = engine.drawCount();
  drawn.enterBackground();
  EXPECT_FALSE(engine.loopRunning());
  EXPECT_EQ(drawn.audio().count("pause"), 1);
  drawn.step(300);
  engine.frame(10.0);
  EXPECT_EQ(engine.stepCount(), steps);
  EXPECT_EQ(engine.drawCount(), draws);
  EXPECT_EQ(scene->updates, 20);
  drawn.enterForeground();
  EXPECT_EQ(drawn.audio().count("resume"), 1);
  drawn.step(9);
  EXPECT_EQ(fired, 0);
  drawn.step();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(scene->updates, 30);
}

struct FrameCase {
  const char* name;
  std::vector<double> frames;  // seconds of each display frame
  uint64_t steps;
};

class FramePacing : public Screens, public testing::WithParamInterface<FrameCase> {};

TEST_P(FramePacing, EachDisplayFrameRunsTheStepsItsTimeHoldsAtMostFive) {
  h.show(ProbeScene::make());
  const uint64_t before = e.stepCount();
  for (double seconds : GetParam().frames) e.frame(seconds);
  EXPECT_EQ(e.stepCount() - before, GetParam().steps);
  EXPECT_EQ(e.drawCount(), GetParam().frames.size());
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacing,
    testing::Values(FrameCase{"sixtyHertz", {1 / 60.0, 1 / 60.0, 1 / 60.0}, 3},
                    FrameCase{
                        "hundredTwentyHertz", {1 / 120.0, 1 / 120.0, 1 / 120.0, 1 / 120.0}, 2},
                    FrameCase{"thirtyHertz", {1 / 30.0, 1 / 30.0}, 4},
                    // A stall runs five steps and drops the rest instead of catching up.
                    FrameCase{"stall", {2.0, 1 / 60.0}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screens, TheLoopRunsUntilItsFrameLimit) {
  auto scene = ProbeScene::make();
  h.show(scene);
  e.setFrameLimit(12);
  e.runLoop();
  EXPECT_EQ(scene->updates, 12);
  EXPECT_EQ(e.drawCount(), 12u);
}

TEST_F(Screens, AStoppedLoopKeepsTurningWithoutSteppingOrDrawing) {
  auto scene = ProbeScene::make();
  h.show(scene);
  h.enterBackground();
  e.setFrameLimit(8);
  e.runLoop();
  EXPECT_EQ(scene->updates, 0);
  EXPECT_EQ(e.drawCount(), 0u);
}

TEST_F(Screens, QuitEndsTheLoopAndALostContextReloadsTexturesAndTellsTheGame) {
  int told = 0;
  e.notifications().addObserver(this, "event_come_to_foreground", [&] { ++told; });
  const int reloads = e.textures().reloadCount();
  engine::InputEvent lost;
  lost.type = engine::InputEvent::Type::ContextLost;
  e.handleEvent(lost);
  EXPECT_EQ(e.textures().reloadCount(), reloads + 1);
  EXPECT_EQ(told, 1);
  engine::InputEvent quit;
  quit.type = engine::InputEvent::Type::Quit;
  e.handleEvent(quit);
  EXPECT_TRUE(e.ended());
  e.notifications().removeObserver(this);
}

}  // namespace
