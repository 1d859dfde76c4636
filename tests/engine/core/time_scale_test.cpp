// A node's time scale: everything that runs on the node (actions, update, intervals) lives at
// that share of the fixed step, its subtree with it, unless a node below keeps its own.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "CoreStage.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"

namespace {

using engine::Act;
using engine::Node;
using engine::RefPtr;

// What one way of running on a node has seen of time after the steps so far.
struct Clockwork {
  const char* name;
  // Starts it on `node`; returns a reader of the seconds it has lived through.
  std::function<std::function<float()>(Node& node)> start;
};

const Clockwork kKinds[] = {
    {"action",
     [](Node& node) {
       node.runAction(Act::moveBy(100, {100, 0}));  // 1 px a second
       return [&node] { return node.x(); };
     }},
    {"update",
     [](Node& node) {
       auto seen = std::make_shared<float>(0);
       node.schedule("tick", 0, [seen](float dt) { *seen += dt; });
       return std::function<float()>([seen] { return *seen; });
     }},
    {"interval",
     [](Node& node) {
       auto seen = std::make_shared<float>(0);
       node.schedule("tenth", 0.1f, [seen](float) { *seen += 0.1f; });
       return std::function<float()>([seen] { return *seen; });
     }},
};

struct ScaleCase {
  float scale;
  float secondsAfterTwoSeconds;  // of real steps
};

class TimeScale : public CoreStage,
                  public testing::WithParamInterface<std::tuple<Clockwork, ScaleCase>> {};

TEST_P(TimeScale, ANodeLivesAtItsShareOfEachStep) {
  const auto& [kind, scaled] = GetParam();
  RefPtr<Node> node = addNode();
  node->setTimeScale(scaled.scale);
  const auto seen = kind.start(*node);
  h.step(120);
  // Intervals report whole tenths, so they may trail by less than one.
  EXPECT_NEAR(seen(), scaled.secondsAfterTwoSeconds, 0.1f) << kind.name;
  EXPECT_LE(seen(), scaled.secondsAfterTwoSeconds + 1e-3f) << kind.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimeScale,
                         testing::Combine(testing::ValuesIn(kKinds),
                                          testing::Values(ScaleCase{1, 2}, ScaleCase{0.7f, 1.4f},
                                                          ScaleCase{0.6f, 1.2f}, ScaleCase{0, 0},
                                                          ScaleCase{-1, 0})),
                         [](const auto& info) {
                           const float scale = std::get<1>(info.param).scale;
                           const std::string share =
                               scale < 0 ? "minus" : std::to_string(static_cast<int>(scale * 100));
                           return std::string(std::get<0>(info.param).name) + "_at_" + share;
                         });

TEST_F(TimeScale, AtFullSpeedEveryStepIsExactlyTheFixedStep) {
  RefPtr<Node> node = addNode();
  node->setTimeScale(1);
  float first = -1;
  node->schedule("tick", 0, [&first](float dt) {
    if (first < 0) first = dt;
  });
  h.step();
  EXPECT_EQ(first, engine::Engine::kStep);
}

TEST_F(TimeScale, ASubtreeFollowsItsRootUnlessANodeKeepsItsOwn) {
  RefPtr<Node> field = addNode();
  field->setTimeScale(0.5f);
  auto actor = Node::create();
  auto part = Node::create();
  auto panel = Node::create();
  field->addChild(actor);
  actor->addChild(part);
  field->addChild(panel);
  panel->setTimeScale(1);
  for (Node* node : {actor.get(), part.get(), panel.get()})
    node->runAction(Act::moveBy(1, {60, 0}));
  h.step(60);
  EXPECT_NEAR(actor->x(), 30, 1e-3);
  EXPECT_NEAR(part->x(), 30, 1e-3);
  EXPECT_NEAR(panel->x(), 60, 1e-3);
  EXPECT_FLOAT_EQ(part->timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(panel->timeScale(), 1);
}

TEST_F(TimeScale, ANodeMovedUnderAnotherTakesItsNewParentsTime) {
  RefPtr<Node> slow = addNode();
  slow->setTimeScale(0.5f);
  RefPtr<Node> fast = addNode();
  auto walker = Node::create();
  fast->addChild(walker);
  walker->runAction(Act::moveBy(2, {120, 0}));
  h.step(30);  // half a second at full speed: 30 px
  walker->removeFromParent(false);
  slow->addChild(walker);
  h.step(60);  // a second at half speed: 30 px more
  EXPECT_NEAR(walker->x(), 60, 1e-3);
}

TEST_F(TimeScale, ADelayedCallbackWaitsLongerInSlowTime) {
  RefPtr<Node> node = addNode();
  node->setTimeScale(0.7f);
  bool fired = false;
  node->runAction(Act::sequence({Act::delay(0.7f), Act::callback([&fired] { fired = true; })}));
  int steps = 0;
  while (!fired && steps < 120) {
    h.step();
    ++steps;
  }
  EXPECT_EQ(steps, 60);  // 0.7 s of game time is one second of steps
}

}  // namespace
