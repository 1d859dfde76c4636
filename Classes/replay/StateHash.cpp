/*
 * Feeds the game's state, value by value, into one running hash. StateHash::of starts with the
 * engine-wide values, then addNode walks the scene tree depth first, and addRun adds the counters
 * if the scene holds a run. The order of the calls is part of the result: moving, adding or
 * dropping one changes every fingerprint.
 */
#include "replay/StateHash.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "replay/ScreenLayer.h"
#include "run/SurviveScene.h"

namespace {

// FNV-1a over the bytes of what is fed to it.
class Fnv {
 public:
  template <class T>
  void add(const T& value) {
    // Hashes the value's raw memory, so pass only trivially copyable types without padding, whose
    // bytes could differ between equal values.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  void add(const std::string& text) {
    for (char c : text) add(c);
    // The length marks where a text ends; without it "ab" then "c" would hash like "a" then "bc".
    add(text.size());
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

void addNode(Fnv& h, const engine::Node& node) {
  h.add(node.x());
  h.add(node.y());
  h.add(node.rotation());
  h.add(node.scaleX());
  h.add(node.scaleY());
  h.add(node.visible());
  h.add(node.opacity());
  h.add(node.color());
  h.add(node.flipX());
  h.add(node.flipY());
  h.add(node.zOrder());
  h.add(node.tag());
  h.add(node.runningActionCount());
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) h.add(sprite->textureRect());
  // The child count goes in before the children, so that the same nodes nested differently give
  // another hash.
  h.add(node.children().size());
  for (const auto& child : node.children()) addNode(h, *child);
}

void addRun(Fnv& h, const SurviveScene& run) {
  for (int v : {run.playState, run.stageNumber, run.runScore, run.lives, run.coinCount, run.level,
                run.kills, run.bossKills, run.skillCharges, run.milestoneIndex})
    h.add(v);
  for (float v : {run.runSpeed, run.shotTimer, run.distanceTimer, run.spawnDistance, run.distance})
    h.add(v);
  for (size_t n : {run.enemies.size(), run.bullets.size(), run.coins.size(), run.bloods.size()})
    h.add(n);
  // Enemies are hashed in list order, so the same enemies in another order change the result.
  for (const auto& e : run.enemies) {
    h.add(e->hp);
    h.add(e->state);
    h.add(e->kind);
  }
}

}  // namespace

uint64_t StateHash::of(engine::Engine& engine) {
  Fnv h;
  h.add(engine.random().drawCount());
  h.add(engine.store().contents().dump());
  h.add(engine.screenCount());
  if (const engine::Scene* scene = engine.runningScene()) {
    addNode(h, *scene);
    if (const auto* run = ScreenLayer::of<const SurviveScene>(scene)) addRun(h, *run);
  }
  return h.value();
}

std::string StateHash::text(uint64_t hash) {
  // Sixteen digits and the closing null. Short values are padded with zeros: 255 becomes
  // 00000000000000ff.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}
