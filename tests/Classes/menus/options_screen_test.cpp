// The options screen as a player uses it: reached from home, every switch tapped and kept
// across a restart, the speed stepped through its five values, steered without a pointer, and
// left by its back button or the device's Back key.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenDirectory.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "harness/Harness.h"
#include "menus/HomeScene.h"
#include "menus/OptionsScene.h"
#include "services/ButtonLayout.h"
#include "services/GameOptions.h"
#include "services/GameSound.h"
#include "services/ScreenShape.h"

namespace {

using engine::Key;
using engine::Vec2;

// Drives the options screen with simulated taps and keys and compares what the screen shows with
// what the option services report. One table of switches feeds a parameterized test that taps,
// restarts and reads back; the speed, the ways in and out and the focus ring have tests of their
// own. The focus fixture names the ringed item by matching its position against a table of button
// points. A restart calls for another open(), since the tests read the rebuilt screen through the
// new pointer.
class Options : public testing::Test {
 protected:
  // Runs one step after showing the scene, then searches for it; the pointer is borrowed, and a
  // caller that needs a clear failure checks it for null first.
  OptionsScene* open() {
    harness.show(OptionsScene::scene());
    harness.step();
    return harness.find<OptionsScene>();
  }
  int flushes() { return harness.engine().store().flushCount(); }

  // googletest constructs a new fixture for each test and each parameter, so no harness carries
  // over from one case to the next.
  harness::Harness harness;
};

struct SwitchCase {
  const char* name;
  Vec2 at;
  // The switch on a freshly built screen, and what the game reads.
  std::function<CheckBoxMenuItem*(OptionsScene&)> box;
  // Asks the service instead of the checkbox, so a switch that merely redraws itself fails the
  // test.
  std::function<bool()> read;
  // Describes the whole case: box and service must both equal it before the tap and its opposite
  // afterwards, also across the restart.
  bool startsOn;
  // The sound row alone sets this to false: its tap turns the effects off, and no click is
  // expected.
  bool clicks = true;  // the button's click is heard after the tap
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

// Fields are filled by position. Each box getter takes the screen as an argument, so the same row
// also works on the screen rebuilt after the restart.
const SwitchCase kSwitches[] = {
    {"vibration", ButtonLayout::kOptionsVibration,
     [](OptionsScene& o) { return o.vibrationBox.get(); }, GameOptions::vibration, true},
    {"swapped_hands", ButtonLayout::kOptionsHands, [](OptionsScene& o) { return o.handsBox.get(); },
     GameOptions::swappedHands, false},
    {"hold_to_fire", ButtonLayout::kOptionsHoldFire,
     [](OptionsScene& o) { return o.holdFireBox.get(); }, GameOptions::holdToFire, false},
    {"fewer_flashes", ButtonLayout::kOptionsFlashes,
     [](OptionsScene& o) { return o.flashesBox.get(); }, GameOptions::fewerFlashes, false},
    {"screen_shape", ButtonLayout::kOptionsShape, [](OptionsScene& o) { return o.shapeBox.get(); },
     ScreenShape::keepsProportions, false},
    {"sound", ButtonLayout::kOptionsSound, [](OptionsScene& o) { return o.soundBox.get(); },
     [] { return GameSound::sharedGameSound()->effectEnabled(); }, true, false},
    {"music", ButtonLayout::kOptionsMusic, [](OptionsScene& o) { return o.musicBox.get(); },
     [] { return GameSound::sharedGameSound()->musicEnabled(); }, true},
};

// Options already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class OptionSwitches : public Options, public testing::WithParamInterface<SwitchCase> {
 protected:
  // Runs before the test body opens the screen, which the sound and music rows need to start on.
  // The restart inside the test does not run it again, so it cannot undo the choice being checked.
  void SetUp() override { GameSound::sharedGameSound()->enable(); }
};

TEST_P(OptionSwitches, ATapFlipsItAndTheChoiceOutlivesARestart) {
  const SwitchCase& c = GetParam();
  OptionsScene* options = open();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(c.box(*options)->getIsChecked(), c.startsOn);
  EXPECT_EQ(c.read(), c.startsOn) << "the game's default";
  const int before = flushes();
  harness.tap(c.at);
  EXPECT_EQ(c.box(*options)->getIsChecked(), !c.startsOn);
  EXPECT_EQ(c.read(), !c.startsOn);
  EXPECT_GT(flushes(), before) << "saved at once";
  EXPECT_EQ(harness.audio().count("effect", "button.mp3"), c.clicks ? 1 : 0);

  harness.restart();
  options = open();
  EXPECT_EQ(c.box(*options)->getIsChecked(), !c.startsOn) << "read back after a restart";
  EXPECT_EQ(c.read(), !c.startsOn);
}

// The row's name becomes part of the test's name, so it has to be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Each, OptionSwitches, testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Options, TheSpeedStepsDownToSixtyThenBackToFull) {
  OptionsScene* options = open();
  // Both lists begin with the value before any tap, so five taps give six entries and the last one
  // proves the wrap from 60 to 100.
  std::vector<std::string> shown{options->speedLabel->text()};
  std::vector<int> read{GameOptions::gameSpeed()};
  for (int i = 0; i < 5; ++i) {
    harness.tap(ButtonLayout::kOptionsSpeed);
    shown.push_back(options->speedLabel->text());
    read.push_back(GameOptions::gameSpeed());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"100%", "90%", "80%", "70%", "60%", "100%"}));
  EXPECT_EQ(read, (std::vector<int>{100, 90, 80, 70, 60, 100}));
  // Two more taps go from 100 through 90 to 80, a value other than the default, so a lost setting
  // cannot pass for a saved one.
  harness.tap(ButtonLayout::kOptionsSpeed);
  harness.tap(ButtonLayout::kOptionsSpeed);
  harness.restart();
  EXPECT_EQ(open()->speedLabel->text(), "80%");
}

TEST_F(Options, TheHomeScreensButtonOpensItAndItsOwnLeadsBack) {
  harness.show(HomeScene::scene());
  harness.step();
  harness.tap(ButtonLayout::kOptions);
  harness.advance(0.6f);
  ASSERT_NE(harness.find<OptionsScene>(), nullptr);
  harness.tap(ButtonLayout::kOptionsBack);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
}

TEST_F(Options, TheDeviceBackKeyReturnsHome) {
  open();
  harness.back();
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
}

TEST_F(Options, StartOptionsOpensIt) {
  // Checked apart from opening, so an unregistered name fails here and not as a screen that was
  // not found.
  EXPECT_TRUE(ScreenDirectory::has("options"));
  harness.show(ScreenDirectory::open("options"));
  harness.step();
  EXPECT_NE(harness.find<OptionsScene>(), nullptr);
}

// The ring's way through the screen: the rows of switches, the speed and the keys.
const std::vector<std::pair<std::string, Vec2>> kPlaces{
    {"back", ButtonLayout::kOptionsBack},           {"sound", ButtonLayout::kOptionsSound},
    {"music", ButtonLayout::kOptionsMusic},         {"shape", ButtonLayout::kOptionsShape},
    {"vibration", ButtonLayout::kOptionsVibration}, {"speed", ButtonLayout::kOptionsSpeed},
    {"hands", ButtonLayout::kOptionsHands},         {"hold", ButtonLayout::kOptionsHoldFire},
    {"flashes", ButtonLayout::kOptionsFlashes},     {"jump", ButtonLayout::kOptionsKeyJump},
    {"attack", ButtonLayout::kOptionsKeyAttack},    {"staff", ButtonLayout::kOptionsKeyStaff},
    {"pause", ButtonLayout::kOptionsKeyPause},      {"reset", ButtonLayout::kOptionsKeyReset},
};

class OptionsFocus : public Options {
 protected:
  // Compares the centre of the item's touch box with the known points, and the first one closer
  // than 8 units wins: an offset of (5, 5) is about 7.1 and matches, (6, 6) is about 8.5 and does
  // not.
  std::string ringed() {
    engine::MenuItem* item = harness.engine().focusedItem();
    if (!item) return "";
    const engine::Rect box = item->touchBox();
    const Vec2 at{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    for (const auto& [name, point] : kPlaces)
      if (std::hypot(at.x - point.x, at.y - point.y) < 8) return name;
    // A focused item away from all the listed points gets a name of its own, so a failure does not
    // look like a missing ring.
    return "?";
  }
  // Presses and releases each key in turn and notes the ringed item after each release, giving one
  // name per key, even when the ring did not move.
  std::vector<std::string> steer(const std::vector<Key>& keys) {
    std::vector<std::string> names;
    for (Key key : keys) {
      harness.keyDown(key);
      harness.keyUp(key);
      names.push_back(ringed());
    }
    return names;
  }
};

TEST_F(OptionsFocus, TheArrowsWalkTheGridRowByRow) {
  open();
  using N = std::vector<std::string>;
  // The steer calls in this test build on each other: each starts where the previous one left the
  // ring, so their order matters.
  EXPECT_EQ(steer({Key::Down}), N{"back"}) << "the first key shows the ring on the first item";
  // A repeated last name marks an edge: the fourth Right finds nothing beyond vibration and the
  // ring stays put.
  EXPECT_EQ(steer({Key::Down, Key::Right, Key::Right, Key::Right, Key::Right}),
            (N{"sound", "music", "shape", "vibration", "vibration"}));
  EXPECT_EQ(steer({Key::Down, Key::Left, Key::Left, Key::Left, Key::Left}),
            (N{"flashes", "hold", "hands", "speed", "speed"}));
  EXPECT_EQ(steer({Key::Down, Key::Right, Key::Right, Key::Right, Key::Right, Key::Down}),
            (N{"jump", "attack", "staff", "pause", "reset", "reset"}));
  // The bottom row has five items and the one above has four, so Up from reset lands on flashes,
  // the last of the shorter row.
  EXPECT_EQ(steer({Key::Up, Key::Up, Key::Up, Key::Up}),
            (N{"flashes", "vibration", "back", "back"}));
}

TEST_F(OptionsFocus, EnterOnTheRingedSpeedStepsIt) {
  OptionsScene* options = open();
  steer({Key::Down, Key::Down, Key::Down});  // back, sound, speed
  // Stops the test if the ring is elsewhere, since Enter would then act on another item.
  ASSERT_EQ(ringed(), "speed");
  harness.keyDown(Key::Enter);
  harness.keyUp(Key::Enter);
  // One press with its release must count as a single step; reacting to both would show 80%.
  EXPECT_EQ(options->speedLabel->text(), "90%");
}

}  // namespace
