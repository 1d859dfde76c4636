// Actions and schedules on the fixed 1/60 s step, driven through the real engine loop.

#include <string>
#include <vector>

#include "CoreStage.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/Layer.h"

namespace {

using engine::Act;
using engine::Vec2;

class Actions : public CoreStage {
 protected:
  // Steps until `fired` turns true; returns the number of steps taken (0 = never in `limit`).
  int stepsUntil(const bool& fired, int limit = 200) {
    // The flag is read after each step, so the result includes the step that set it, and a flag
    // already true on entry gives 1, not 0. It must be a reference, since the callback changes it
    // during `h.step()`.
    for (int i = 1; i <= limit; ++i) {
      h.step();
      if (fired) return i;
    }
    return 0;
  }
};

struct DelayCase {
  float seconds;
  // `seconds` times 60, except that a zero delay still needs one step, because nothing runs until
  // the engine steps.
  int steps;
};

class DelayTiming : public Actions, public testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTiming, CallbackAfterDelayFiresOnTheStepThatCompletesIt) {
  bool fired = false;
  addNode()->runAction(
      Act::sequence({Act::delay(GetParam().seconds), Act::callback([&] { fired = true; })}));
  EXPECT_EQ(stepsUntil(fired), GetParam().steps);
}

// 0.1f and 1.0f / 60 have no exact binary form, so these cases also demand that rounding does not
// push a callback to the step after: 0.1 s must give 6, not 7.
INSTANTIATE_TEST_SUITE_P(Steps, DelayTiming,
                         testing::Values(DelayCase{0.5f, 30}, DelayCase{1.0f, 60},
                                         DelayCase{1.0f / 60, 1}, DelayCase{0, 1},
                                         DelayCase{3.0f, 180}, DelayCase{0.1f, 6}));

TEST_F(Actions, ActionRunFromAnInputHandlerGetsItsFirstStepAtOnce) {
  // Input is dispatched at the start of a step, before the actions phase.
  struct Starter : engine::Layer {
    bool touchBegan(const engine::Touch&) override {
      runAction(Act::moveBy(1.0f / 6, {60, 0}));
      return true;
    }
  };
  auto layer = engine::makeRef<Starter>();
  layer->setTouchEnabled(true);
  scene->addChild(layer);
  h.step();
  h.touchDown({100, 100});
  // No `h.step()` comes between, so `touchDown` itself has to run the step. The move lasts 10
  // steps, making 60 / 10 = 6 for the first; a start put off to the next step would leave 0 here.
  EXPECT_NEAR(layer->x(), 6, 1e-3);
  h.step(9);
  EXPECT_NEAR(layer->x(), 60, 1e-3);
  EXPECT_EQ(layer->runningActionCount(), 0);
}

TEST_F(Actions, SequenceHandsLeftoverTimeToTheNextPart) {
  auto node = addNode();
  node->runAction(Act::sequence({Act::moveBy(0.25f, {15, 0}), Act::moveBy(0.25f, {0, 30})}));
  h.step(15);
  EXPECT_NEAR(node->x(), 15, 1e-3);
  EXPECT_NEAR(node->y(), 0, 1e-3);
  // Each part takes 15 steps. Step 16 already moves y by 30 / 15 = 2, so the handover costs no
  // idle step.
  h.step(1);
  EXPECT_NEAR(node->y(), 2, 1e-3);
  h.step(14);
  EXPECT_NEAR(node->y(), 30, 1e-3);
  EXPECT_EQ(node->runningActionCount(), 0);
}

TEST_F(Actions, SpawnRunsSideBySideUntilTheLongestEnds) {
  auto node = addNode();
  bool after = false;
  node->runAction(Act::sequence({Act::spawn({Act::moveBy(0.5f, {30, 0}), Act::fadeOut(1.0f)}),
                                 Act::callback([&] { after = true; })}));
  h.step(30);
  EXPECT_NEAR(node->x(), 30, 1e-3);
  // Halfway through the fade 255 becomes 127.5, hence the tolerance of 1. The move has ended, but
  // the spawn holds the sequence until the fade does, at step 60.
  EXPECT_NEAR(node->opacity(), 128, 1);
  EXPECT_FALSE(after);
  EXPECT_EQ(stepsUntil(after), 30);
  EXPECT_EQ(node->opacity(), 0);
}

TEST_F(Actions, RelativeMovesRunningTogetherAddUp) {
  auto node = addNode();
  node->setPosition(10, 10);
  node->runAction(Act::moveBy(0.5f, {100, 0}));
  // The jump adds its own 40 to y and its arc is back at zero at the end, so y is 10 + 0 + 40 =
  // 50. Each action has to add its change to the current value: writing its start plus its own
  // delta would let the later one undo the earlier, leaving x at 10.
  node->runAction(Act::jumpBy(0.5f, {0, 40}, 50, 2));
  node->runAction(Act::rotateBy(0.5f, 90));
  node->runAction(Act::rotateBy(0.5f, -30));
  h.step(30);
  EXPECT_NEAR(node->x(), 110, 1e-3);
  EXPECT_NEAR(node->y(), 50, 1e-3);
  EXPECT_NEAR(node->rotation(), 60, 1e-3);
}

TEST_F(Actions, JumpPeaksHalfwayThroughEachHop) {
  auto node = addNode();
  node->runAction(Act::jumpBy(1.0f, {120, 0}, 50, 2));
  h.step(15);  // a quarter: the top of the first hop
  EXPECT_NEAR(node->x(), 30, 1e-3);
  EXPECT_NEAR(node->y(), 50, 1e-2);
  h.step(15);  // between the hops: on the ground
  EXPECT_NEAR(node->y(), 0, 1e-2);
  h.step(30);
  EXPECT_NEAR(node->x(), 120, 1e-3);
  EXPECT_NEAR(node->y(), 0, 1e-3);
}

TEST_F(Actions, AbsoluteChangesEndAtTheirValue) {
  auto node = addNode();
  node->setOpacity(100);
  node->setScale(3);
  node->runAction(Act::moveTo(0.5f, {200, 300}));
  node->runAction(Act::scaleTo(0.5f, 0.5f, 2));
  node->runAction(Act::orbitCamera(0.5f, 1, 0, 0, 90, 0, 0));
  h.step(30);
  // Compared exactly, so the last step has to land on the target itself; adding up 30 rounded
  // increments could miss it slightly.
  EXPECT_EQ(node->position(), (Vec2{200, 300}));
  EXPECT_FLOAT_EQ(node->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(node->scaleY(), 2);
  EXPECT_FLOAT_EQ(node->orbitAngle(), 90);
}

struct FadeCase {
  const char* name;
  int startOpacity;
  engine::RefPtr<engine::Action> (*make)();
  int afterFirstStep;
  int atEnd;
};
void PrintTo(const FadeCase& c, std::ostream* os) {
  *os << c.name;
}

class Fades : public Actions, public testing::WithParamInterface<FadeCase> {};

TEST_P(Fades, FadeInAndOutAreAbsoluteFadeToStartsFromTheCurrentOpacity) {
  auto node = addNode();
  node->setOpacity(static_cast<uint8_t>(GetParam().startOpacity));
  node->runAction(GetParam().make());
  h.step();
  // One of 60 steps: fade in gives 255 / 60 = 4.25, fade out 255 * 59 / 60 = 250.75, fade to 60 +
  // (120 - 60) / 60 = 61. Starting the first two from 128 would give about 130 and 126, well
  // outside the tolerance.
  EXPECT_NEAR(node->opacity(), GetParam().afterFirstStep, 1);
  h.step(59);
  EXPECT_EQ(node->opacity(), GetParam().atEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Opacity, Fades,
    testing::Values(FadeCase{"fadeInFromHalf", 128, [] { return Act::fadeIn(1); }, 4, 255},
                    FadeCase{"fadeOutFromHalf", 128, [] { return Act::fadeOut(1); }, 251, 0},
                    FadeCase{"fadeToFromCurrent", 60, [] { return Act::fadeTo(1, 120); }, 61, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, BlinkTogglesThenRestoresTheVisibilityItStartedWith) {
  for (bool startVisible : {true, false}) {
    auto node = addNode();
    node->setVisible(startVisible);
    node->runAction(Act::blink(1.0f, 4));
    int changes = 0;
    bool last = startVisible;
    for (int i = 0; i < 60; ++i) {
      h.step();
      if (node->visible() != last) ++changes;
      last = node->visible();
    }
    // Four blinks have eight halves, with seven changes between them. Whether the very start or
    // end adds another depends on the starting visibility, so the bound is a minimum.
    EXPECT_GE(changes, 7) << "start visible " << startVisible;
    EXPECT_EQ(node->visible(), startVisible);
  }
}

TEST_F(Actions, StoppingABlinkRestoresTheVisibility) {
  auto node = addNode();
  node->runAction(Act::blink(3.0f, 3));
  h.step(10);  // in the first, hidden half of a blink
  ASSERT_FALSE(node->visible());
  node->stopAllActions();
  EXPECT_TRUE(node->visible());
}

// Blinks that overlap end with what was there before the first began, whether the later one
// starts in a hidden or a shown moment of the first, ends first or last, or is stopped.
TEST_F(Actions, OverlappingBlinksEndWithTheVisibilityFromBeforeTheFirst) {
  struct Case {
    const char* name;
    bool startVisible;
    // The first blink runs 30 steps, 10 for each time, 5 hidden and then 5 shown. So 3 lands in a
    // hidden stretch and 8 in a shown one; a second blink of 0.1 s is over after 6 steps, at step
    // 9, long before the first.
    int secondAfter;  // steps into the first blink (0.5 s, 3 times)
    float secondSeconds;
    bool stopAll;  // stopped while both run
  };
  for (const Case& c : {Case{"second starts hidden, ends last", true, 3, 0.5f, false},
                        Case{"second starts shown, ends last", true, 8, 0.5f, false},
                        Case{"second starts hidden, ends first", true, 3, 0.1f, false},
                        Case{"both stopped while hidden", true, 3, 0.5f, true},
                        Case{"on a hidden node", false, 3, 0.5f, false}}) {
    SCOPED_TRACE(c.name);
    auto node = addNode();
    node->setVisible(c.startVisible);
    node->runAction(Act::blink(0.5f, 3));
    h.step(c.secondAfter);
    // If this blink took the current, hidden state as the one to restore, it would leave a visible
    // node hidden when it ends last.
    node->runAction(Act::blink(c.secondSeconds, 3));
    if (c.stopAll) {
      h.step();
      node->stopAllActions();
    } else {
      h.step(60);
      EXPECT_EQ(node->runningActionCount(), 0);
    }
    EXPECT_EQ(node->visible(), c.startVisible);
    // And a later, lone blink still starts from there.
    node->runAction(Act::blink(0.2f, 2));
    h.step(30);
    EXPECT_EQ(node->visible(), c.startVisible);
  }
}

TEST_F(Actions, RepeatForeverStartsItsActionAgainEachTime) {
  auto node = addNode();
  int calls = 0;
  node->runAction(
      Act::repeatForever(Act::sequence({Act::delay(0.1f), Act::callback([&] { ++calls; })})));
  h.step(60);
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(node->runningActionCount(), 1);
}

TEST_F(Actions, RepeatedInstantActionRunsOncePerStep) {
  auto node = addNode();
  int calls = 0;
  // A callback takes no time, so repeating until the step's time is used up would never return.
  // One run per step bounds it.
  node->runAction(Act::repeatForever(Act::callback([&] { ++calls; })));
  h.step(5);
  EXPECT_EQ(calls, 5);
}

TEST_F(Actions, StoppingAllActionsCancelsPendingCallbacksButKeepsSchedules) {
  auto node = addNode();
  bool called = false;
  int intervals = 0, updates = 0;
  node->runAction(Act::sequence({Act::delay(0.5f), Act::callback([&] { called = true; })}));
  node->schedule("tick", 0.1f, [&](float) { ++intervals; });
  node->schedule("frame", 0, [&](float) { ++updates; });
  // Stopping at step 10 is well before the delay ends at step 30. Both schedules run on for all 60
  // steps: 60 / 6 = 10 calls for 0.1 s, and 60 for interval 0, which means every step.
  h.step(10);
  node->stopAllActions();
  h.step(50);
  EXPECT_FALSE(called);
  EXPECT_EQ(intervals, 10);
  EXPECT_EQ(updates, 60);
  EXPECT_EQ(node->runningActionCount(), 0);
}

TEST_F(Actions, ACallbackStoppingItsOwnNodesActionsEndsItsSequence) {
  auto node = addNode();
  bool later = false;
  // The stop comes from inside the sequence being stepped, so the sequence has to notice it before
  // going on to its second callback.
  node->runAction(Act::sequence(
      {Act::callback([&] { node->stopAllActions(); }), Act::callback([&] { later = true; })}));
  h.step(3);
  EXPECT_FALSE(later);
}

TEST_F(Actions, ActionsOfANodeAddedLaterStartWhenItIsAdded) {
  auto node = engine::Node::create();
  bool fired = false;
  node->setPosition(0, 0);
  node->runAction(Act::sequence({Act::delay(0.5f), Act::callback([&] { fired = true; })}));
  node->runAction(Act::moveBy(0.5f, {30, 0}));
  node->setPosition(100, 0);  // a relative move measures from where the node is when it starts
  int ticks = 0;
  node->scheduleUpdate();
  node->schedule("count", 0, [&](float) { ++ticks; });
  h.step(100);
  EXPECT_FALSE(fired);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(node->x(), 100);
  scene->addChild(node);
  EXPECT_EQ(stepsUntil(fired), 30);
  EXPECT_NEAR(node->x(), 130, 1e-3);
  EXPECT_EQ(ticks, 30);
}

TEST_F(Actions, DetachingWithoutCleanupPausesAndResumes) {
  auto node = addNode();
  int ticks = 0;
  node->runAction(Act::moveBy(1.0f, {60, 0}));
  node->schedule("count", 0, [&](float) { ++ticks; });
  h.step(10);
  node->removeFromParent(false);
  h.step(20);
  EXPECT_NEAR(node->x(), 10, 1e-3);
  EXPECT_EQ(ticks, 10);
  scene->addChild(node);
  h.step(50);
  EXPECT_NEAR(node->x(), 60, 1e-3);
  EXPECT_EQ(ticks, 60);
}

TEST_F(Actions, DetachingWithCleanupStopsTheSubtreeForGood) {
  auto node = addNode();
  auto child = engine::Node::create();
  node->addChild(child);
  int ticks = 0;
  child->runAction(Act::moveBy(1.0f, {60, 0}));
  child->schedule("count", 0, [&](float) { ++ticks; });
  h.step(10);
  // The default argument cleans up, and it reaches the child although only its parent is detached.
  // Adding the node back shows the difference from a pause, which would resume here.
  node->removeFromParent();
  scene->addChild(node);
  h.step(20);
  EXPECT_NEAR(child->x(), 10, 1e-3);
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(child->runningActionCount(), 0);
  EXPECT_FALSE(child->isScheduled("count"));
}

TEST_F(Actions, RemoveSelfDetachesWithCleanup) {
  auto node = addNode();
  int ticks = 0;
  node->schedule("count", 0, [&](float) { ++ticks; });
  node->runAction(Act::sequence({Act::delay(0.1f), Act::removeSelf()}));
  h.step(6);
  EXPECT_EQ(node->parent(), nullptr);
  EXPECT_FALSE(node->isScheduled("count"));
  h.step(5);
  EXPECT_EQ(ticks, 5);  // the sixth step removed it in its action phase, before the schedules
}

TEST_F(Actions, IntervalCallbacksFireWhenTheirTimeIsComplete) {
  auto node = addNode();
  std::vector<uint64_t> at;
  node->schedule("half", 0.5f, [&](float) { at.push_back(h.engine().stepCount()); });
  const uint64_t start = h.engine().stepCount();
  h.step(90);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0] - start, 29u);  // counted before the step is numbered: the 30th step
  EXPECT_EQ(at[1] - at[0], 30u);
  EXPECT_EQ(at[2] - at[1], 30u);
}

TEST_F(Actions, ACallbackMayUnscheduleItself) {
  auto node = addNode();
  int calls = 0;
  node->schedule("once", 0.1f, [&](float) {
    ++calls;
    node->unschedule("once");
  });
  h.step(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(Actions, OneStepRunsActionsThenUpdatesThenIntervalsEachInTheOrderStarted) {
  std::vector<std::string> order;
  // The returned closure copies `what`, because the argument is a temporary that is gone before
  // the step runs; `order` outlives the steps and is taken by reference.
  auto record = [&](const std::string& what) { return [&order, what] { order.push_back(what); }; };
  auto first = addNode();
  auto second = addNode();
  // Started first but expected last: the phase decides before the starting order does. Within the
  // actions phase starting order counts, not the order in the scene, so "action-b" comes before
  // "action-a".
  second->schedule("interval", 0, [&](float) { order.push_back("interval"); });
  second->scheduleUpdate();
  second->schedule("second-update-like", 0, [&](float) {});
  second->runAction(Act::callback(record("action-b")));
  first->runAction(Act::callback(record("action-a")));
  struct Updating : engine::Node {
    std::vector<std::string>* order = nullptr;
    void update(float) override { order->push_back("update"); }
  };
  auto updating = engine::makeRef<Updating>();
  updating->order = &order;
  updating->scheduleUpdate();
  scene->addChild(updating);
  h.step();
  EXPECT_EQ(order, (std::vector<std::string>{"action-b", "action-a", "update", "interval"}));
}

TEST_F(Actions, CallbacksMayRemoveOtherNodesDuringTheWalk) {
  auto a = addNode();
  // The scene holds the only references: b and c go away during the walk.
  engine::Node* b = addNode().get();
  engine::Node* c = addNode().get();
  int bSteps = 0, cUpdates = 0;
  // Runs first because it was started first, so b's action is dropped within the same actions
  // phase, and c's schedule before its phase begins. `b` and `c` are captured as raw pointers,
  // which holds only because this callback runs once.
  a->runAction(Act::callback([b, c] {
    b->removeFromParent();
    c->removeFromParent();
  }));
  b->runAction(Act::callback([&] { ++bSteps; }));
  c->schedule("count", 0, [&](float) { ++cUpdates; });
  h.step(3);
  EXPECT_EQ(bSteps, 0);
  EXPECT_EQ(cUpdates, 0);
  EXPECT_EQ(scene->children().size(), 1u);
}

TEST_F(Actions, ACallbackMayRemoveItsOwnNodeAndItsSiblings) {
  for (int i = 0; i < 3; ++i) addNode();
  int calls = 0;
  for (const auto& child : std::vector(scene->children()))
    child->schedule("clear", 0, [&](float) {
      ++calls;
      scene->removeAllChildren();
    });
  h.step(2);
  // The first callback removes all three nodes, its own included, so the other two must not run in
  // that step: 3 here would mean they did.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(scene->children().empty());
}

}  // namespace
