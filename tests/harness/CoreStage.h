#pragma once
// A running screen for engine tests: a harness with one scene shown, and a helper that adds
// nodes to it.

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/Scene.h"

class CoreStage : public testing::Test {
 protected:
  void SetUp() override {
    scene = engine::Scene::create();
    h.show(scene);
  }
  // A plain node added to the running screen.
  engine::RefPtr<engine::Node> addNode() {
    auto node = engine::Node::create();
    scene->addChild(node);
    return node;
  }
  harness::Harness h;
  engine::RefPtr<engine::Scene> scene;
};
