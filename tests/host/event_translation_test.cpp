/*
 * Feeds hand-made SDL events to SdlEventTranslator and checks the engine's InputEvent that comes
 * out. translate returns false for an event the game has no use for, and otherwise fills in the
 * output. The translator remembers earlier events, such as a held mouse button or a window already
 * in the background, so the order of calls within a test matters and each test starts with a
 * translator of its own. Keys are checked through a table of cases, the rest through short
 * sequences of events.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ReadableName.h"
#include "SyntheticEvents.h"
#include "engine/backend/SdlEventTranslator.h"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::SdlEventTranslator;
using Type = InputEvent::Type;

// Finger positions arrive as fractions of the window and are scaled by this size. Its sides
// differ, so mixing up width and height would show.
const engine::Size kWindow{1200, 600};

using E = SyntheticEvents;

TEST(EventTranslation, MouseIsTouchZeroOnlyWhileTheButtonIsDown) {
  SdlEventTranslator t;
  InputEvent out;
  EXPECT_FALSE(t.translate(E::mouseMotion(10, 10), kWindow, out)) << "hovering is no touch";
  ASSERT_TRUE(t.translate(E::mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), kWindow, out));
  EXPECT_EQ(out.type, Type::TouchDown);
  EXPECT_EQ(out.touchId, 0);
  EXPECT_EQ(out.point, engine::Vec2(100, 50));
  ASSERT_TRUE(t.translate(E::mouseMotion(120, 60), kWindow, out));
  EXPECT_EQ(out.type, Type::TouchMove);
  EXPECT_EQ(out.point, engine::Vec2(120, 60));
  ASSERT_TRUE(t.translate(E::mouseButton(SDL_MOUSEBUTTONUP, 130, 70), kWindow, out));
  EXPECT_EQ(out.type, Type::TouchUp);
  // The same kind of event was a move two steps earlier. The release must clear the held state, or
  // hovering would go on dragging.
  EXPECT_FALSE(t.translate(E::mouseMotion(140, 80), kWindow, out));
}

TEST(EventTranslation, OtherButtonsAndTouchEmulatedMouseAreIgnored) {
  SdlEventTranslator t;
  InputEvent out;
  EXPECT_FALSE(
      t.translate(E::mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), kWindow, out));
  // SDL gives this id to the mouse events it makes up from touches. The finger events report those
  // touches already, so taking both would count one finger twice.
  EXPECT_FALSE(
      t.translate(E::mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), kWindow, out));
  EXPECT_FALSE(t.translate(E::mouseMotion(5, 5, SDL_TOUCH_MOUSEID), kWindow, out));
}

TEST(EventTranslation, FingersAreTouchesOfTheirOwnInWindowPoints) {
  SdlEventTranslator t;
  InputEvent out;
  ASSERT_TRUE(t.translate(E::finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f), kWindow, out));
  EXPECT_EQ(out.type, Type::TouchDown);
  // Finger ids are shifted up by 1000, so finger 3 becomes 1003 and cannot be confused with the
  // mouse, which is touch 0.
  EXPECT_EQ(out.touchId, 1003);
  // 0.25 of 1200 and 0.5 of 600 both come to 300.
  EXPECT_EQ(out.point, engine::Vec2(300, 300));
  ASSERT_TRUE(t.translate(E::finger(SDL_FINGERMOTION, 3, 1, 1), kWindow, out));
  EXPECT_EQ(out.type, Type::TouchMove);
  EXPECT_EQ(out.point, engine::Vec2(1200, 600));
  ASSERT_TRUE(t.translate(E::finger(SDL_FINGERUP, 3, 1, 1), kWindow, out));
  EXPECT_EQ(out.type, Type::TouchUp);
  EXPECT_EQ(out.touchId, 1003);
  // Ids beyond int still make a touch of their own above the mouse's.
  ASSERT_TRUE(
      t.translate(E::finger(SDL_FINGERDOWN, (SDL_FingerID{1} << 40) + 5, 0, 0), kWindow, out));
  // The bit at position 40 is dropped and leaves 5, which gives 1000 + 5.
  EXPECT_EQ(out.touchId, 1005);
}

// One key event and what it should become. An expected type of None means that translate must
// return false, and the key is then not compared.
struct KeyCase {
  Uint32 type;
  SDL_Keycode code;
  Uint16 mod;
  Type expected;
  Key key;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << (c.type == SDL_KEYDOWN ? "down " : "up ") << SDL_GetKeyName(c.code)
      << (c.mod ? " with a modifier" : "");
}

class KeyTranslation : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, MapsToTheGameKey) {
  SdlEventTranslator t;
  InputEvent out;
  const KeyCase& c = GetParam();
  const bool used = t.translate(E::key(c.type, c.code, c.mod), kWindow, out);
  // An unused event promises nothing about the output, so the check stops at the return value.
  if (c.expected == Type::None) {
    EXPECT_FALSE(used);
    return;
  }
  ASSERT_TRUE(used);
  EXPECT_EQ(out.type, c.expected);
  EXPECT_EQ(out.key, c.key);
}

// Several keys share one meaning: Return and keypad Enter are both Enter, and Alt with Return acts
// as F11. Escape and the Android back key give Back on the press, while the release of Escape
// gives nothing, so one stroke goes back once.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    testing::Values(KeyCase{SDL_KEYDOWN, SDLK_SPACE, 0, Type::KeyDown, Key::Space},
                    KeyCase{SDL_KEYUP, SDLK_SPACE, 0, Type::KeyUp, Key::Space},
                    KeyCase{SDL_KEYDOWN, SDLK_RETURN, 0, Type::KeyDown, Key::Enter},
                    KeyCase{SDL_KEYDOWN, SDLK_KP_ENTER, 0, Type::KeyDown, Key::Enter},
                    KeyCase{SDL_KEYDOWN, SDLK_j, 0, Type::KeyDown, Key::J},
                    KeyCase{SDL_KEYDOWN, SDLK_k, 0, Type::KeyDown, Key::K},
                    KeyCase{SDL_KEYUP, SDLK_p, 0, Type::KeyUp, Key::P},
                    KeyCase{SDL_KEYDOWN, SDLK_F11, 0, Type::KeyDown, Key::F11},
                    KeyCase{SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, Type::KeyDown, Key::F11},
                    KeyCase{SDL_KEYDOWN, SDLK_ESCAPE, 0, Type::Back, Key::Escape},
                    KeyCase{SDL_KEYUP, SDLK_ESCAPE, 0, Type::None, Key::Unknown},
                    KeyCase{SDL_KEYDOWN, SDLK_AC_BACK, 0, Type::Back, Key::Escape},
                    KeyCase{SDL_KEYDOWN, SDLK_UP, 0, Type::KeyDown, Key::Up},
                    KeyCase{SDL_KEYUP, SDLK_DOWN, 0, Type::KeyUp, Key::Down},
                    KeyCase{SDL_KEYDOWN, SDLK_LEFT, 0, Type::KeyDown, Key::Left},
                    KeyCase{SDL_KEYDOWN, SDLK_RIGHT, 0, Type::KeyDown, Key::Right},
                    // No job of its own, but the player may give it one (KeyBindings).
                    KeyCase{SDL_KEYDOWN, SDLK_q, 0, Type::KeyDown, Key::Unknown}),
    ReadableName());

// Return and keypad Enter map to the same game key, yet their names differ, so a binding by name
// can still tell them apart.
TEST(EventTranslation, EveryKeyOfTheKeyboardComesWithItsName) {
  const std::vector<std::pair<SDL_Keycode, std::string>> names{
      {SDLK_q, "q"},           {SDLK_LSHIFT, "left_shift"},
      {SDLK_RETURN, "return"}, {SDLK_KP_ENTER, "keypad_enter"},
      {SDLK_SPACE, "space"},   {SDLK_SEMICOLON, ";"},
      {SDLK_F5, "f5"},         {SDLK_UP, "up"},
  };
  for (const auto& [code, name] : names) {
    SdlEventTranslator t;
    InputEvent out;
    ASSERT_TRUE(t.translate(E::key(SDL_KEYDOWN, code, 0), kWindow, out)) << name;
    EXPECT_EQ(out.keyName(), name);
  }
  // The window's own key is nobody's to choose.
  SdlEventTranslator t;
  InputEvent out;
  // With Alt held, Return counts as the window's key and loses the name it has in the list above.
  ASSERT_TRUE(t.translate(E::key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), kWindow, out));
  EXPECT_EQ(out.keyName(), "");
  ASSERT_TRUE(t.translate(E::key(SDL_KEYDOWN, SDLK_F11, 0), kWindow, out));
  EXPECT_EQ(out.keyName(), "");
}

// The last argument marks the press as a repeat. If repeats passed, holding Escape would send Back
// again and again.
TEST(EventTranslation, HeldKeyRepeatsAreNotNewPresses) {
  SdlEventTranslator t;
  InputEvent out;
  EXPECT_FALSE(t.translate(E::key(SDL_KEYDOWN, SDLK_SPACE, 0, 1), kWindow, out));
  EXPECT_FALSE(t.translate(E::key(SDL_KEYDOWN, SDLK_ESCAPE, 0, 1), kWindow, out));
}

// Minimising and the mobile notice share one background state. Whichever comes first is reported
// and the other is swallowed, and the same holds on the way back, even when the two directions
// come from different sources.
TEST(EventTranslation, MinimiseAndMobileBackgroundReportEachChangeOnce) {
  SdlEventTranslator t;
  InputEvent out;
  EXPECT_FALSE(t.translate(E::window(SDL_WINDOWEVENT_RESTORED), kWindow, out))
      << "restoring a window that was never minimised is no return";
  ASSERT_TRUE(t.translate(E::plain(SDL_APP_WILLENTERBACKGROUND), kWindow, out));
  EXPECT_EQ(out.type, Type::EnterBackground);
  EXPECT_FALSE(t.translate(E::window(SDL_WINDOWEVENT_MINIMIZED), kWindow, out));
  ASSERT_TRUE(t.translate(E::window(SDL_WINDOWEVENT_RESTORED), kWindow, out));
  EXPECT_EQ(out.type, Type::EnterForeground);
  EXPECT_FALSE(t.translate(E::plain(SDL_APP_WILLENTERFOREGROUND), kWindow, out));
  // After a full round trip the state is clear again, so a new minimise counts as a new change.
  ASSERT_TRUE(t.translate(E::window(SDL_WINDOWEVENT_MINIMIZED), kWindow, out));
  EXPECT_EQ(out.type, Type::EnterBackground);
}

TEST(EventTranslation, LosingTheFocusToAnotherWindowIsReportedButNotWhenMinimised) {
  SdlEventTranslator t;
  InputEvent out;
  ASSERT_TRUE(t.translate(E::window(SDL_WINDOWEVENT_FOCUS_LOST), kWindow, out));
  EXPECT_EQ(out.type, Type::FocusLost);
  // Gaining the focus reports nothing, so code that reacts to FocusLost gets no matching event
  // from here when the focus returns.
  EXPECT_FALSE(t.translate(E::window(SDL_WINDOWEVENT_FOCUS_GAINED), kWindow, out));
  ASSERT_TRUE(t.translate(E::window(SDL_WINDOWEVENT_MINIMIZED), kWindow, out));
  EXPECT_FALSE(t.translate(E::window(SDL_WINDOWEVENT_FOCUS_LOST), kWindow, out))
      << "a minimised window has already gone to the background";
}

TEST(EventTranslation, LostContextQuitAndResize) {
  SdlEventTranslator t;
  InputEvent out;
  // SDL sends the first when textures have to be created again and the second when the contents of
  // render targets are lost. The game gets one event for both.
  for (Uint32 type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
    ASSERT_TRUE(t.translate(E::plain(type), kWindow, out));
    EXPECT_EQ(out.type, Type::ContextLost);
  }
  ASSERT_TRUE(t.translate(E::plain(SDL_QUIT), kWindow, out));
  EXPECT_EQ(out.type, Type::Quit);
  // SDL sends this one for every change of size, including those the program makes itself, whereas
  // its RESIZED event covers only changes from outside.
  ASSERT_TRUE(t.translate(E::window(SDL_WINDOWEVENT_SIZE_CHANGED), kWindow, out));
  EXPECT_EQ(out.type, Type::Resized);
}

}  // namespace
