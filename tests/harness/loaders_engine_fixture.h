#pragma once
// The engine running one empty screen for the loader tests, reading its assets from
// tests/fixtures (or from the game's Resources, for the TrueType fonts).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scene.h"
#include "harness/Harness.h"

namespace loaders_fixture {

inline harness::Options withResources(std::string resourceDir) {
  harness::Options options;
  options.resourceDir = std::move(resourceDir);
  return options;
}

class EngineTest : public testing::Test {
 protected:
  explicit EngineTest(std::string resourceDir = KORVATH_TEST_FIXTURES)
      : harness_(withResources(std::move(resourceDir))) {}
  void SetUp() override {
    scene_ = engine::Scene::create();
    harness_.show(scene_);
  }
  engine::Engine& engine() { return harness_.engine(); }
  // Warning and error lines that name `file`.
  int problemsNaming(const std::string& file) {
    int n = 0;
    for (const auto& line : engine().log().lines())
      if ((line.starts_with("[warn]") || line.starts_with("[error]")) &&
          line.find(file) != std::string::npos)
        ++n;
    return n;
  }

  harness::Harness harness_;
  engine::RefPtr<engine::Scene> scene_;
};

inline engine::Vec2 centre(const engine::Quad& q) {
  return {(q.v[0].pos.x + q.v[1].pos.x + q.v[2].pos.x + q.v[3].pos.x) / 4,
          (q.v[0].pos.y + q.v[1].pos.y + q.v[2].pos.y + q.v[3].pos.y) / 4};
}

}  // namespace loaders_fixture
