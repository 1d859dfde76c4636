// The name for the boards: asked once on the result panel without holding the post back,
// changeable there, typed on the keyboard or given by the platform's own field.
#include "scores/NameQuestion.h"
#include "scores/PlayerIdentity.h"
#include "scores_fixture.h"
#include "services/ButtonLayout.h"

namespace {

using engine::InputEvent;

// Plays runs to the result panel and answers the question for a player name there, by keyboard, by
// button and by a ready-made text. Input is queued as engine events and takes effect in the step
// that follows, so the helpers step after each event. What counts in the end is
// PlayerIdentity::chosenName() and the name in the next post. question() finds the node even while
// it is closed, so tests look at isOpen() to tell whether it is being asked.
class NameOnPanel : public ScoresFixture {
 protected:
  NameQuestion* question() { return harness.find<NameQuestion>(); }
  void send(InputEvent::Type type, const std::string& text = {},
            engine::Key key = engine::Key::Unknown) {
    InputEvent event;
    event.type = type;
    event.setText(text);
    event.key = key;
    harness.engine().queueEvent(event);
    harness.step();
  }
  void type(const std::string& text) { send(InputEvent::Type::TextInput, text); }
  void press(engine::Key key) {
    send(InputEvent::Type::KeyDown, {}, key);
    send(InputEvent::Type::KeyUp, {}, key);
  }
};

TEST_F(NameOnPanel, IsAskedOnceAndNeverHoldsThePostBack) {
  playToPanel(1);
  ASSERT_EQ(wire->sent.size(), 1u) << "the run went before the question";
  // Nobody has answered yet, so this post carries the name derived from the player's id.
  EXPECT_EQ(lastPost()["name"], PlayerIdentity::defaultName(PlayerIdentity::id()));
  ASSERT_NE(question(), nullptr);
  EXPECT_TRUE(question()->isOpen());
  type("Ann");
  press(engine::Key::Enter);
  EXPECT_FALSE(question()->isOpen());
  EXPECT_EQ(PlayerIdentity::chosenName(), "Ann");
  answer(200, {{"verdict", "accepted"}, {"run", 1}, {"rank", 1}});

  playToPanel(2);
  // The second post already has the chosen name.
  EXPECT_EQ(lastPost()["name"], "Ann");
  EXPECT_FALSE(question()->isOpen()) << "asked once";
}

TEST_F(NameOnPanel, TheNameButtonChangesIt) {
  PlayerIdentity::choose("Ann");
  playToPanel();
  ASSERT_FALSE(question()->isOpen());
  harness.tap(ButtonLayout::kName);
  ASSERT_TRUE(question()->isOpen());
  EXPECT_EQ(question()->field().text(), "Ann");
  // Two Backspaces leave "A" of "Ann", and "le" makes it "Ale".
  press(engine::Key::Backspace);
  press(engine::Key::Backspace);
  type("le");
  EXPECT_EQ(question()->field().text(), "Ale");
  // kNameOk is an offset within the question, so its place on the screen, 200 and 205, is added.
  harness.tap({200 + ButtonLayout::kNameOk.x, 205 + ButtonLayout::kNameOk.y});
  EXPECT_FALSE(question()->isOpen());
  EXPECT_EQ(PlayerIdentity::chosenName(), "Ale");
}

struct Typed {
  const char* name;
  std::vector<std::string> texts;
  std::string kept;
};

class NameTyped : public NameOnPanel, public testing::WithParamInterface<Typed> {};

TEST_P(NameTyped, KeepsWhatTheBoardsTake) {
  PlayerIdentity::choose("Old");
  playToPanel();
  harness.tap(ButtonLayout::kName);
  // Three Backspaces empty the field of "Old", so only the typed text is judged.
  for (int i = 0; i < 3; ++i) press(engine::Key::Backspace);
  for (const std::string& text : GetParam().texts) type(text);
  press(engine::Key::Enter);
  EXPECT_EQ(PlayerIdentity::chosenName(), GetParam().kept);
}

// Twenty letters are cut to sixteen; the two bytes of the accented letter and the tab are dropped,
// leaving "Zo!".
INSTANTIATE_TEST_SUITE_P(
    Names, NameTyped,
    testing::Values(Typed{"Plain", {"Ann"}, "Ann"}, Typed{"OuterBlanksGo", {"  Bo  "}, "Bo"},
                    Typed{"CutAtSixteen", {"ABCDEFGHIJKLMNOPQRST"}, "ABCDEFGHIJKLMNOP"},
                    Typed{"OnlyPrintableAscii", {"Z\xc3\xa9o\t!"}, "Zo!"},
                    Typed{"BlankKeepsTheOldName", {"   "}, "Old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NameOnPanel, EscapeLeavesTheNameAsItWas) {
  PlayerIdentity::choose("Ann");
  playToPanel();
  harness.tap(ButtonLayout::kName);
  // The field now holds an edited name, which Back has to throw away.
  type("xyz");
  send(InputEvent::Type::Back);
  EXPECT_FALSE(question()->isOpen());
  EXPECT_EQ(PlayerIdentity::chosenName(), "Ann");
  EXPECT_NE(harness.find<SurviveScene>(), nullptr) << "Back went to the field, not the run";
}

TEST_F(NameOnPanel, ThePlatformsOwnFieldGivesTheWholeName) {
  playToPanel();
  ASSERT_TRUE(question()->isOpen());
  // TextSet replaces the whole text and closes the question without an Enter.
  send(InputEvent::Type::TextSet, "Cy");
  EXPECT_FALSE(question()->isOpen());
  EXPECT_EQ(PlayerIdentity::chosenName(), "Cy");
}

TEST_F(NameOnPanel, AGameThatSendsNoRunsNeverAsks) {
  // Without a client the question is not even created, unlike one that is merely closed.
  client.reset();
  playToPanel();
  EXPECT_EQ(question(), nullptr);
}

}  // namespace
