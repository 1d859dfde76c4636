// What a phone asks of a run: the browser's back gesture (an edge swipe is often an accident)
// pauses a running run instead of leaving it, and is the Back key everywhere else; a lost life
// buzzes the phone while sound effects are on; a running run keeps the screen on, and lets it
// sleep once paused, over or gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HostBridge.h"
#include "menus/HomeScene.h"
#include "overlays/PauseMenu.h"
#include "run_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class RunPhone : public RunFixture {
 protected:
  // The arguments of the host calls to `method` so far.
  Strings calls(const std::string& method) {
    Strings arguments;
    for (const auto& call : harness.engine().host().calls())
      if (call.method == method) arguments.push_back(call.argument);
    return arguments;
  }
  // The last word on the screen: "on", "off", or "" when nothing was said.
  std::string screenKept() {
    const Strings said = calls("keepScreenOn");
    return said.empty() ? "" : said.back();
  }
  void endRun() {
    run->setLife(0);
    harness.advance(3.6f);  // the result panel
  }
};

TEST_F(RunPhone, TheBackGestureDuringARunningRunOpensThePauseMenu) {
  startRun();
  harness.advance(1);
  harness.backGesture();
  auto* pause = harness.find<PauseMenu>();
  ASSERT_NE(pause, nullptr) << "paused, not home";
  EXPECT_EQ(harness.find<HomeScene>(), nullptr);
  const float x = hero().x();
  harness.backGesture();  // on the pause menu: Back resumes, as always
  EXPECT_EQ(harness.find<PauseMenu>(), nullptr);
  harness.advance(0.5f);
  EXPECT_GT(hero().x(), x) << "the run goes on from where it stopped";
}

// Where nothing is under way, the gesture is the Back key.
TEST_F(RunPhone, ElsewhereTheBackGestureIsTheBackKey) {
  const struct {
    const char* name;
    bool played;  // false: the run still waits for its first touch
  } cases[] = {{"a run waiting for its first touch", false}, {"the result panel", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    if (c.played) {
      startRun();
      endRun();
    }
    harness.backGesture();
    harness.advance(0.5f);
    EXPECT_NE(harness.find<HomeScene>(), nullptr);
  }
}

TEST_F(RunPhone, TheDesktopsBackKeyStillLeavesARunningRun) {
  startRun();
  harness.back();
  harness.advance(0.5f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
}

TEST_F(RunPhone, ALostLifeBuzzesThePhoneWhileSoundEffectsAreOn) {
  startRun();
  run->heroOnDamage(1);
  EXPECT_EQ(calls("vibrate"), Strings{"200"});
  harness.advance(1);
  GameSound::sharedGameSound()->setEffectEnable(false);
  run->heroOnDamage(1);
  EXPECT_EQ(calls("vibrate"), Strings{"200"}) << "silent: no buzz either";
  EXPECT_EQ(run->lives, 1);
}

TEST_F(RunPhone, ARunningRunKeepsTheScreenOnUntilItIsPausedOverOrLeft) {
  EXPECT_NE(screenKept(), "on") << "waiting for the first touch";
  startRun();
  EXPECT_EQ(screenKept(), "on");
  harness.tap(kPausePoint);
  EXPECT_EQ(screenKept(), "off") << "paused";
  harness.back();
  EXPECT_EQ(screenKept(), "on") << "resumed";
  endRun();
  EXPECT_EQ(screenKept(), "off") << "game over";

  open();
  startRun();
  harness.back();  // home
  harness.advance(0.5f);
  EXPECT_EQ(screenKept(), "off") << "left";
}

}  // namespace
