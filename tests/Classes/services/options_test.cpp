// The options as the settings store holds them: a game speed the game cannot play reads as the
// nearest one it can, keys the actions cannot use all go back to their own, and each repair is
// saved; absent, each option is today's game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/KeyBindings.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "harness/Harness.h"
#include "services/GameOptions.h"
#include "services/KeyChoice.h"

namespace {

using engine::Key;
using json = nlohmann::json;

// Runs saved options through a real restart. A test puts raw values into the settings store with
// startWith, which then restarts the harness, and reads them back through GameOptions and the key
// bindings. Two table-driven suites compare both what is read and what the store holds afterwards,
// since a repair has to reach the store as well as the game.
class SavedOptions : public testing::Test {
 protected:
  // The store holding `values` when the game starts.
  void startWith(const json& values) {
    // The JSON type picks the setter, so a case can put text under a key that normally holds a
    // number. Anything but an integer, boolean or string makes get<std::string>() throw.
    for (const auto& [key, value] : values.items()) {
      if (value.is_number_integer())
        store().setInt(key, value.get<int32_t>());
      else if (value.is_boolean())
        store().setBool(key, value.get<bool>());
      else
        store().setText(key, value.get<std::string>());
    }
    // Comes after every write, so the game starts on a store that already holds the values.
    harness.restart();
  }
  // Asks the harness on each call, so no reference is held across a restart.
  engine::SettingsStore& store() { return harness.engine().store(); }
  const json& saved() { return store().contents(); }
  // Follows the order of KeyChoice::kActions, on which the expected lists rely: jump, attack,
  // staff, pause.
  std::vector<std::string> keys() {
    std::vector<std::string> names;
    for (const auto& action : KeyChoice::kActions)
      names.push_back(harness.engine().keyBindings().nameOf(action.key));
    return names;
  }

  harness::Harness harness;
};

TEST_F(SavedOptions, AbsentEveryOptionIsTodaysGame) {
  EXPECT_EQ(GameOptions::gameSpeed(), 100);
  EXPECT_FLOAT_EQ(GameOptions::runTimeScale(), 1);
  EXPECT_FALSE(GameOptions::swappedHands());
  EXPECT_FALSE(GameOptions::holdToFire());
  EXPECT_FALSE(GameOptions::fewerFlashes());
  EXPECT_TRUE(GameOptions::vibration());
  EXPECT_EQ(keys(), (std::vector<std::string>{"space", "j", "k", "p"}));
}

struct SpeedCase {
  json stored;
  int read;
  json savedAfter;
};

class SavedSpeed : public SavedOptions, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SavedSpeed, ReadsAsTheNearestSpeedAndSavesIt) {
  startWith({{"keyGameSpeed", GetParam().stored}});
  EXPECT_EQ(GameOptions::gameSpeed(), GetParam().read);
  // The fallback is null, so a missing key fails here instead of passing as a number.
  EXPECT_EQ(saved().value("keyGameSpeed", json()), GetParam().savedAfter);
}

// Speeds go to the nearest ten within 60 to 100: 65 reads as 70, 64 as 60, -5 as 60 and 250 as
// 100.
INSTANTIATE_TEST_SUITE_P(Values, SavedSpeed,
                         testing::Values(SpeedCase{70, 70, 70}, SpeedCase{65, 70, 70},
                                         SpeedCase{64, 60, 60}, SpeedCase{10, 60, 60},
                                         SpeedCase{-5, 60, 60}, SpeedCase{250, 100, 100},
                                         SpeedCase{99, 100, 100},
                                         // Not a number at all: the default, as every key reads.
                                         SpeedCase{"fast", 100, "fast"}));

struct KeysCase {
  const char* name;
  json stored;
  std::vector<std::string> read;
  bool repaired;  // the four defaults are saved back
};

// GoogleTest finds this by argument type and prints the case's name in its messages.
void PrintTo(const KeysCase& c, std::ostream* os) {
  *os << c.name;
}

class SavedKeys : public SavedOptions, public testing::WithParamInterface<KeysCase> {};

TEST_P(SavedKeys, UsableKeysAreTheActionsAndAnyOtherPutsAllBack) {
  const KeysCase& c = GetParam();
  startWith(c.stored);
  EXPECT_EQ(keys(), c.read);
  if (c.repaired) {
    EXPECT_EQ(saved().value("keyGameKeyJump", json()), "space");
    EXPECT_EQ(saved().value("keyGameKeyAttack", json()), "j");
    EXPECT_TRUE(harness.engine().log().contains("saved keys of the actions"));
  } else {
    // A needless repair would read the same keys, so only the missing log line tells the two
    // apart.
    EXPECT_FALSE(harness.engine().log().contains("saved keys of the actions"));
  }
}

const std::vector<std::string> kDefaults{"space", "j", "k", "p"};

// The final set of four is what counts. Swapping jump and attack leaves no clash, but jump on "j"
// alone meets attack's own default "j", so all four go back. An empty name stands for the default
// and needs no repair.
INSTANTIATE_TEST_SUITE_P(
    Values, SavedKeys,
    testing::Values(
        KeysCase{"two_swapped",
                 {{"keyGameKeyJump", "j"}, {"keyGameKeyAttack", "space"}},
                 {"j", "space", "k", "p"},
                 false},
        KeysCase{"one_moved",
                 {{"keyGameKeyStaff", "left_shift"}},
                 {"space", "j", "left_shift", "p"},
                 false},
        KeysCase{
            "enter_taken", {{"keyGameKeyPause", "return"}}, {"space", "j", "k", "return"}, false},
        KeysCase{"empty_is_the_default", {{"keyGameKeyJump", ""}}, kDefaults, false},
        KeysCase{"two_on_one_key",
                 {{"keyGameKeyJump", "w"}, {"keyGameKeyAttack", "w"}},
                 kDefaults,
                 true},
        KeysCase{"one_on_anothers_default", {{"keyGameKeyJump", "j"}}, kDefaults, true},
        KeysCase{"a_menu_key", {{"keyGameKeyJump", "escape"}}, kDefaults, true},
        KeysCase{"an_arrow", {{"keyGameKeyAttack", "left"}}, kDefaults, true},
        KeysCase{"capitals", {{"keyGameKeyJump", "W"}}, kDefaults, true},
        KeysCase{"too_long", {{"keyGameKeyJump", "a_name_longer_than_any_key"}}, kDefaults, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
