// Engine-side costs of one step and one frame's submission, without the backend's drawing:
// stepping actions and schedules of a crowd of nodes, and visiting a crowd of sprites of one
// atlas into a render queue.

#include <benchmark/benchmark.h>

#include "Harness.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"

namespace {

using engine::Act;

// Times one engine step over `count` nodes, each with two endless action sequences and two
// schedules. Building the scene stays outside the timed loop.
void stepActionsAndSchedules(benchmark::State& state) {
  harness::Harness h;
  auto scene = engine::Scene::create();
  h.show(scene);
  const auto count = static_cast<int>(state.range(0));
  int calls = 0;
  for (int i = 0; i < count; ++i) {
    auto node = engine::Node::create();
    node->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 640));
    // The two moves cancel out, 20 right and then 20 left, so the nodes do not drift away however
    // many iterations run.
    node->runAction(Act::repeatForever(
        Act::sequence({Act::moveBy(0.5f, {20, 0}), Act::moveBy(0.5f, {-20, 0})})));
    node->runAction(
        Act::repeatForever(Act::sequence({Act::delay(0.25f), Act::callback([&] { ++calls; })})));
    node->schedule("tick", 0.1f, [&calls](float) { ++calls; });
    node->schedule("frame", 0, [&calls](float) { ++calls; });
    scene->addChild(node);
  }
  for (auto _ : state) h.engine().step();
  benchmark::DoNotOptimize(calls);
  // Counts nodes, not steps: with the registered argument, one iteration adds 10,000 items to the
  // reported rate.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(stepActionsAndSchedules)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Times the scene's visit alone: turned and scaled sprites sharing one texture put their quads
// into a queue that is never drawn.
void visitSpritesOfOneAtlas(benchmark::State& state) {
  harness::Harness h;
  auto scene = engine::Scene::create();
  h.show(scene);
  engine::RefPtr<engine::Texture> atlas = h.engine().textures().placeholder();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    // Cycles through four 16 px rectangles at x 0, 16, 32 and 48, so neighbours differ in their
    // part of the texture but not in the texture.
    auto sprite = engine::Sprite::create(atlas, {static_cast<float>(i % 4) * 16, 0, 16, 16});
    sprite->setPosition(static_cast<float>(i % 960), static_cast<float>((i * 7) % 640));
    sprite->setRotation(static_cast<float>(i % 360));
    sprite->setScale(1.5f);
    scene->addChild(sprite);
  }
  engine::RenderQueue queue;
  for (auto _ : state) {
    // The queue outlives the iteration; without this, every visit would add its quads to those of
    // the visits before it.
    queue.clear();
    scene->visit(queue, engine::Transform::identity());
    benchmark::DoNotOptimize(queue.quads().data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(visitSpritesOfOneAtlas)->Arg(5'000)->Unit(benchmark::kMicrosecond);

}  // namespace
