// The keyboard's keys through the player's bindings: what each key means to the game, moving a
// game key to another key, waiting for the player's choice of one, and what a recording hears.

#include <string>
#include <vector>

#include "CoreStage.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyBindings.h"
#include "engine/core/Menu.h"
#include "engine/core/ReplayFile.h"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::KeyBindings;

// A key as the keyboard names it, and the game key it should stand for; Key::Unknown means that it
// does nothing in the game.
struct MeaningCase {
  const char* name;
  Key key;
};

class KeyMeaning : public testing::TestWithParam<MeaningCase> {};

// Uses a fresh KeyBindings, so the defaults are read before anything moved them. Several keyboard
// keys may share a game key, as return and keypad_enter do.
TEST_P(KeyMeaning, EachKeyOfTheKeyboardMeansItsGameKeyAtFirst) {
  EXPECT_EQ(KeyBindings().keyFor(GetParam().name), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, KeyMeaning,
    testing::Values(MeaningCase{"space", Key::Space}, MeaningCase{"j", Key::J},
                    MeaningCase{"return", Key::Enter}, MeaningCase{"keypad_enter", Key::Enter},
                    MeaningCase{"k", Key::K}, MeaningCase{"p", Key::P},
                    MeaningCase{"escape", Key::Escape}, MeaningCase{"up", Key::Up},
                    MeaningCase{"right", Key::Right}, MeaningCase{"q", Key::Unknown},
                    MeaningCase{"left_shift", Key::Unknown}),
    [](const auto& info) {
      std::string name = info.param.name;
      return name;
    });

// First J moves from j to l, which was free, so j is left meaning nothing. Then Space moves onto l
// where J now sits, and J goes to the key Space has just left. The swap keeps both game keys
// reachable.
TEST(KeyBindings, AGameKeyMovedOntoAnotherSwapsWithTheOneThatSatThere) {
  KeyBindings keys;
  ASSERT_TRUE(keys.bind(Key::J, "l"));
  EXPECT_EQ(keys.keyFor("l"), Key::J);
  EXPECT_EQ(keys.keyFor("j"), Key::Unknown) << "attack left its old key";
  ASSERT_TRUE(keys.bind(Key::Space, "l"));
  EXPECT_EQ(keys.keyFor("l"), Key::Space);
  EXPECT_EQ(keys.nameOf(Key::J), "space") << "attack took jump's old key";
  EXPECT_EQ(keys.keyFor("space"), Key::J);
  // Enter can be given away; then it means only what it was given.
  ASSERT_TRUE(keys.bind(Key::K, "return"));
  EXPECT_EQ(keys.keyFor("return"), Key::K);
  // Enter sits on two keyboard keys, and giving one away leaves the other as it was.
  EXPECT_EQ(keys.keyFor("keypad_enter"), Key::Enter);
  keys.reset();
  EXPECT_EQ(keys.keyFor("space"), Key::Space);
  EXPECT_EQ(keys.keyFor("l"), Key::Unknown);
}

// The first six names have fixed jobs. The rest are not key names as the bindings spell them:
// empty, upper case, with a space, or too long. bind and choosable must agree on them all, or a
// chooser could offer a key that bind then refuses.
TEST(KeyBindings, KeysThatKeepTheirJobsAndBadNamesCannotBeChosen) {
  KeyBindings keys;
  for (const char* name : {"escape", "f11", "up", "down", "left", "right", "", "Q", "left shift",
                           "a_name_longer_than_any_key"}) {
    EXPECT_FALSE(keys.bind(Key::J, name)) << name;
    EXPECT_FALSE(KeyBindings::choosable(name)) << name;
  }
  EXPECT_FALSE(keys.bind(Key::Enter, "l")) << "Enter is not a key to move";
  // The refused calls left the binding untouched. The text made for the screen, with its capitals
  // and space, is for display and is not a name that bind accepts.
  EXPECT_EQ(keys.nameOf(Key::J), "j");
  EXPECT_EQ(KeyBindings::shown("left_shift"), "LEFT SHIFT");
}

// A screen with one button bound to the attack key, and a record of what the engine passed to
// its listener (what a recording writes).
class BoundButton : public CoreStage {
 protected:
  void SetUp() override {
    CoreStage::SetUp();
    auto menu = engine::Menu::create();
    scene->addChild(menu);
    button = engine::MenuItem::create([this](engine::MenuItem*) { ++presses; });
    button->setContentSize({100, 100});
    button->setPosition(400, 300);
    button->bindKey(Key::J);
    menu->addItem(button);
    h.engine().addInputListener(
        [this](uint64_t, const InputEvent& event) { heard.push_back(event); });
    h.step();
  }
  // Goes through the keyboard's names, so the bindings decide what it means; h.keyDown gives the
  // engine a game key directly. The release matters, because the button's handler runs on it.
  void typeKey(const std::string& name) {
    h.keyboardDown(name);
    h.keyboardUp(name);
  }
  engine::KeyBindings& keys() { return h.engine().keyBindings(); }
  engine::RefPtr<engine::MenuItem> button;
  int presses = 0;
  std::vector<InputEvent> heard;
};

TEST_F(BoundButton, TheChosenKeyPressesTheButtonAndTheOldOneNoLonger) {
  typeKey("j");
  EXPECT_EQ(presses, 1);
  keys().bind(Key::J, "l");
  typeKey("j");
  EXPECT_EQ(presses, 1);
  typeKey("l");
  EXPECT_EQ(presses, 2);
  // A pad's button is the game key itself, whatever the keyboard's bindings.
  h.keyDown(Key::J);
  h.keyUp(Key::J);
  EXPECT_EQ(presses, 3);
}

// The bindings are applied before listeners hear the key, so typing l is recorded as j and a
// recording does not depend on the bindings in force when it is played. The leading 0 is the
// number passed in with the event.
TEST_F(BoundButton, ARecordingHearsTheGameKeyNotTheKeyboardsKey) {
  keys().bind(Key::J, "l");
  typeKey("l");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(engine::ReplayFile::eventLine({0, heard[0]}), "0 key-down j\n");
  EXPECT_EQ(engine::ReplayFile::eventLine({0, heard[1]}), "0 key-up j\n");
}

TEST_F(BoundButton, AnAwaitedKeyGoesToTheChooserAloneAndIsRecordedAsChosen) {
  std::vector<std::string> chosen;
  keys().awaitKey([&chosen](const std::string& name) { chosen.push_back(name); });
  h.keyboardDown("j");
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(button->isHeld()) << "the chosen key reaches no button";
  EXPECT_EQ(chosen, std::vector<std::string>{"j"});
  EXPECT_FALSE(keys().awaiting()) << "one key is chosen, once";
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(engine::ReplayFile::eventLine({0, heard[0]}), "0 key-chosen j\n");
  // The key was taken by the chooser but is still down; it has to come up first, or the j typed
  // next would be no new press. This lone release presses nothing, as the count of 1 shows.
  h.keyboardUp("j");
  typeKey("j");
  EXPECT_EQ(presses, 1) << "keys work as before once it is chosen";
}

// Each wait ends with one key, so it is started again after the back key, which arrives as
// "escape". f11 leaves the second wait open; stopAwaiting ends it without calling the chooser, so
// the q typed afterwards is not added.
TEST_F(BoundButton, EscapeAndTheBackKeyAreChosenForTheChooserToCancelOn) {
  std::vector<std::string> chosen;
  const auto await = [&] {
    keys().awaitKey([&chosen](const std::string& name) { chosen.push_back(name); });
  };
  await();
  h.back();
  await();
  h.keyboardDown("f11");  // the window's own key is not taken
  EXPECT_TRUE(keys().awaiting());
  keys().stopAwaiting();
  typeKey("q");
  EXPECT_EQ(chosen, std::vector<std::string>{"escape"});
}

// The event carries the chosen name itself, so no keyboard key goes down. It takes the same
// waiting callback as a live choice, which therefore has to be set before the step that delivers
// the event.
TEST_F(BoundButton, AReplayedChoiceReachesTheChooserAsTheLiveOneDid) {
  std::string chosen;
  keys().awaitKey([&chosen](const std::string& name) { chosen = name; });
  InputEvent replayed;
  replayed.type = InputEvent::Type::KeyChosen;
  replayed.setKeyName("left_shift");
  replayed.inDesign = true;
  h.engine().replayEvent(replayed);
  h.step();
  EXPECT_EQ(chosen, "left_shift");
}

}  // namespace
