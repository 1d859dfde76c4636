// A key held down across the end of a run presses nothing on the result panel, even when it
// goes down again while it is still held (the same key from a second device: a pad's button
// beside the keyboard's) and is then let go. Only a new press, once it has been let go, does.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "harness/Harness.h"
#include "menus/LevelScene.h"
#include "run/VidevoScene.h"
#include "services/ButtonLayout.h"
#include "services/SaveKeys.h"

namespace {

using engine::Key;

struct HeldCase {
  const char* name;
  Key key;
  bool pressesTheRing;  // a new press of it presses the ringed item
};

class KeysHeldAcross : public ::testing::TestWithParam<HeldCase> {
 protected:
  // A Videvo run ended with the key held since it was running; the result panel shows.
  VidevoScene* panelWithTheKeyHeld(Key key) {
    SaveKeys::write(SaveKeys::kCurrentMana, 10);
    harness.show(VidevoScene::scene());
    auto* run = harness.find<VidevoScene>();
    harness.tap({480, 450});
    harness.keyDown(key);
    harness.engine().random().script({0});  // no bonus game
    run->setLife(0);
    harness.advance(3.6f);
    return run;
  }
  int mp() { return SaveKeys::read(SaveKeys::kCurrentMana); }

  harness::Harness harness;
};

TEST_P(KeysHeldAcross, AKeyHeldAcrossTheEndOfARunPressesNothingOnTheResultPanel) {
  const HeldCase& c = GetParam();
  VidevoScene* run = panelWithTheKeyHeld(c.key);
  harness.keyDown(c.key);
  harness.keyUp(c.key);
  harness.advance(1);
  EXPECT_EQ(harness.find<VidevoScene>(), run) << "the panel stays";
  EXPECT_EQ(harness.find<LevelScene>(), nullptr);

  harness.keyDown(c.key);
  harness.keyUp(c.key);
  harness.advance(1);
  EXPECT_EQ(harness.find<LevelScene>() != nullptr, c.pressesTheRing)
      << "a new press presses the ringed try again";
  EXPECT_EQ(mp(), 10);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysHeldAcross,
                         ::testing::Values(HeldCase{"Space", Key::Space, true},
                                           HeldCase{"Enter", Key::Enter, true},
                                           HeldCase{"J", Key::J, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
