// The keyboard's keys of the run's actions, chosen on the options screen: the new key plays the
// action in a run, the choice outlives a restart, two actions never share a key, Escape and
// Back give the choice up, and the keys that steer the menus cannot be taken.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/KeyBindings.h"
#include "engine/core/SettingsStore.h"
#include "harness/Harness.h"
#include "menus/FloatingMessage.h"
#include "menus/HomeScene.h"
#include "menus/OptionsScene.h"
#include "run/SurviveScene.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"

namespace {

constexpr size_t kJump = 0, kAttack = 1, kPause = 3;

class OptionsKeys : public testing::Test {
 protected:
  void SetUp() override { GameSound::sharedGameSound()->enable(); }
  OptionsScene& open() {
    harness.show(OptionsScene::scene());
    harness.step();
    options = harness.find<OptionsScene>();
    return *options;
  }
  std::string shown(size_t action) { return options->keys->shown(action); }
  void typeKey(const std::string& name) {
    harness.keyboardDown(name);
    harness.keyboardUp(name);
  }
  std::string saved(const std::string& key) {
    return harness.engine().store().textValue(key, "(absent)");
  }

  harness::Harness harness;
  OptionsScene* options = nullptr;
};

TEST_F(OptionsKeys, ANewJumpKeyFliesTheHeroAndOutlivesARestart) {
  open();
  EXPECT_EQ(shown(kJump), "SPACE");
  harness.tap(ButtonLayout::kOptionsKeyJump);
  EXPECT_EQ(shown(kJump), "PRESS A KEY");
  typeKey("w");
  EXPECT_EQ(shown(kJump), "W");
  EXPECT_EQ(saved("keyGameKeyJump"), "w");

  harness.restart();
  harness.show(SurviveScene::scene());
  harness.step();
  auto* run = harness.find<SurviveScene>();
  typeKey("w");  // the first key starts the run
  ASSERT_EQ(run->playState, SurviveScene::kRunning);
  harness.advance(0.3f);
  harness.keyboardDown("space");
  harness.advance(0.5f);
  EXPECT_LT(run->hero->y(), SurviveScene::kGroundY + 5) << "Space no longer flies";
  harness.keyboardUp("space");
  harness.keyboardDown("w");
  harness.advance(0.5f);
  EXPECT_GT(run->hero->y(), SurviveScene::kGroundY + 20) << "W does";
  harness.keyboardUp("w");
}

TEST_F(OptionsKeys, AKeyAnotherActionHadSwapsWithIt) {
  open();
  harness.tap(ButtonLayout::kOptionsKeyAttack);
  typeKey("space");
  EXPECT_EQ(shown(kAttack), "SPACE");
  EXPECT_EQ(shown(kJump), "J") << "jump took attack's old key";
  harness.tap(ButtonLayout::kOptionsKeyReset);
  EXPECT_EQ(shown(kJump), "SPACE");
  EXPECT_EQ(shown(kAttack), "J");
  EXPECT_EQ(saved("keyGameKeyAttack"), "j");
}

TEST_F(OptionsKeys, EscapeOrBackGivesTheChoiceUpAndStaysOnTheScreen) {
  open();
  harness.tap(ButtonLayout::kOptionsKeyPause);
  harness.back();  // the keyboard's Escape is the Back key
  EXPECT_EQ(shown(kPause), "P");
  EXPECT_EQ(harness.find<OptionsScene>(), options) << "still on the options screen";
  harness.tap(ButtonLayout::kOptionsKeyPause);
  typeKey("escape");
  EXPECT_EQ(shown(kPause), "P");
  harness.back();
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr) << "with no choice under way, Back goes home";
}

TEST_F(OptionsKeys, TheArrowsCannotBeTakenAndAMessageSaysSo) {
  open();
  harness.tap(ButtonLayout::kOptionsKeyJump);
  typeKey("up");
  EXPECT_EQ(shown(kJump), "SPACE");
  auto* message = harness.find<FloatingMessage>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), KeyButtons::kRefusal);
}

TEST_F(OptionsKeys, LeavingTheScreenGivesTheChoiceUp) {
  open();
  harness.tap(ButtonLayout::kOptionsKeyJump);
  harness.tap(ButtonLayout::kOptionsBack);
  harness.advance(0.6f);
  ASSERT_NE(harness.find<HomeScene>(), nullptr);
  EXPECT_FALSE(harness.engine().keyBindings().awaiting());
  typeKey("q");  // nothing waits for it: a key like any other
  EXPECT_EQ(saved("keyGameKeyJump"), "(absent)");
}

}  // namespace
