// The run's keys press only what a finger could: a visible, enabled button on the screen. Once
// the run is over its buttons have left the screen, and no key reaches them there.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "run_fixture.h"

namespace {

using engine::Key;

enum class Phase { Waiting, Running, Transformed, GameOver, BonusGame, ResultPanel };

struct KeyPhaseCase {
  const char* name;
  Phase phase;
  // Which of the keys press their button in this phase.
  bool space, j, enter, k, p;
};

class RunKeysFixture : public RunFixture {
 protected:
  void enter(Phase phase) {
    if (phase == Phase::Waiting) return;
    startRun();
    harness.advance(0.5f);
    if (phase == Phase::Transformed) {
      run->transformItem->setVisible(true);
      run->transformItem->setPosition(hero().position());
      run->updateItem(0);
      ASSERT_TRUE(hero().transformed);
      return;
    }
    if (phase == Phase::Running) return;
    if (phase == Phase::BonusGame) run->updateScore(4000);
    // 9 offers the bonus game to a good run, 0 never does.
    harness.engine().random().script({phase == Phase::BonusGame ? 9u : 0u});
    run->setLife(0);
    harness.advance(phase == Phase::GameOver ? 0.5f : 3.6f);
  }
  engine::MenuItem& buttonOf(Key key) {
    if (key == Key::Space) return *run->jumpButton;
    if (key == Key::P) return *run->pauseButton;
    if (key == Key::K) return *run->skillButton;
    return *run->attackButton;
  }
  // Holds the key for one step: did it press its button? The pause it may open is closed.
  bool presses(Key key) {
    harness.keyDown(key);
    const bool held = buttonOf(key).isHeld();
    harness.keyUp(key);
    const bool paused = harness.engine().screenCount() > 1;
    EXPECT_EQ(paused, held && key == Key::P);
    if (paused) {
      harness.engine().popScene();
      harness.step();
    }
    return held;
  }
};

class RunKeys : public RunKeysFixture, public ::testing::WithParamInterface<KeyPhaseCase> {};

// Each key on a fresh run in the phase: a first key on a waiting run starts it, which would
// change the phase for the keys after it.
TEST_P(RunKeys, AKeyPressesItsButtonOnlyWhenAFingerCould) {
  const KeyPhaseCase& c = GetParam();
  const std::pair<Key, bool> keys[] = {
      {Key::Space, c.space}, {Key::J, c.j}, {Key::Enter, c.enter}, {Key::K, c.k}, {Key::P, c.p}};
  for (const auto& [key, pressesIt] : keys) {
    open();
    enter(c.phase);
    EXPECT_EQ(presses(key), pressesIt) << "key " << static_cast<int>(key);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, RunKeys,
    ::testing::Values(
        KeyPhaseCase{"Waiting", Phase::Waiting, false, false, false, false, true},
        KeyPhaseCase{"Running", Phase::Running, true, true, true, true, true},
        KeyPhaseCase{"Transformed", Phase::Transformed, true, false, false, false, true},
        KeyPhaseCase{"GameOver", Phase::GameOver, false, false, false, false, false},
        KeyPhaseCase{"BonusGame", Phase::BonusGame, false, false, false, false, false},
        KeyPhaseCase{"ResultPanel", Phase::ResultPanel, false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A held key whose button leaves the screen lets go of it without pressing it, as a finger
// lifted after its button has moved away.
TEST_F(RunKeysFixture, AKeyHeldWhileItsButtonLeavesTheScreenDoesNotPressIt) {
  startRun();
  harness.keyDown(Key::P);
  ASSERT_TRUE(run->pauseButton->isHeld());
  run->hudLayer->setPosition(0, 1000);
  harness.keyUp(Key::P);
  EXPECT_FALSE(run->pauseButton->isHeld());
  EXPECT_EQ(harness.engine().screenCount(), 1u);
}

}  // namespace
