// Game pads through SDL's virtual joystick: what each button, stick and trigger becomes, pads
// plugged in and pulled out during play, and rumble.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ReadableName.h"
#include "VirtualPad.h"
#include "engine/backend/SdlBackend.h"

namespace {

using engine::InputEvent;
using engine::Key;
using Type = InputEvent::Type;

// An input event cut down to what these tests compare. The defaulted equality is what lets
// EXPECT_EQ compare whole vectors, so the order and number of events count too.
struct Seen {
  Type type;
  Key key;
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{type " << static_cast<int>(s.type) << ", key " << static_cast<int>(s.key) << "}";
}

class Gamepad : public testing::Test {
 protected:
  // The pad is a member, so it is constructed before SetUp runs and is already attached when pads
  // are enabled. The poll drains whatever its arrival reported, so a test's first list holds just
  // the events of its own actions.
  void SetUp() override {
    backend_ = engine::SdlBackend::createOffscreen({96, 64});
    ASSERT_NE(backend_, nullptr);
    std::string error;
    ASSERT_TRUE(backend_->enableGamepads(error)) << error;
    ASSERT_TRUE(pad_.attached()) << SDL_GetError();
    poll();
    ASSERT_EQ(backend_->gamepadCount(), 1u) << "the pad plugged in is opened";
  }

  // Every input event the backend reports now.
  std::vector<Seen> poll() {
    std::vector<Seen> seen;
    InputEvent e;
    while (backend_->pollEvent(e)) seen.push_back({e.type, e.key});
    return seen;
  }

  // Declared before the pad, so the pad is destroyed first, while the backend still exists.
  std::unique_ptr<engine::SdlBackend> backend_;
  VirtualPad pad_;
};

struct ButtonCase {
  const char* name;
  SDL_GameControllerButton button;
  // The events of the press followed by those of the release; empty for a button that does
  // nothing.
  std::vector<Seen> pressAndRelease;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

class GamepadButton : public Gamepad, public testing::WithParamInterface<ButtonCase> {};

TEST_P(GamepadButton, BecomesTheGamesKey) {
  pad_.press(GetParam().button);
  std::vector<Seen> seen = poll();
  pad_.release(GetParam().button);
  const std::vector<Seen> released = poll();
  seen.insert(seen.end(), released.begin(), released.end());
  EXPECT_EQ(seen, GetParam().pressAndRelease);
}

// Buttons that act as keys give a down and an up. The two Back buttons give a single event for
// press and release together, so there is no key to hold.
INSTANTIATE_TEST_SUITE_P(
    Each, GamepadButton,
    testing::Values(
        ButtonCase{"south_jumps",
                   SDL_CONTROLLER_BUTTON_A,
                   {{Type::KeyDown, Key::Space}, {Type::KeyUp, Key::Space}}},
        ButtonCase{"west_attacks",
                   SDL_CONTROLLER_BUTTON_X,
                   {{Type::KeyDown, Key::J}, {Type::KeyUp, Key::J}}},
        ButtonCase{"north_swings_the_staff",
                   SDL_CONTROLLER_BUTTON_Y,
                   {{Type::KeyDown, Key::K}, {Type::KeyUp, Key::K}}},
        ButtonCase{"start_pauses",
                   SDL_CONTROLLER_BUTTON_START,
                   {{Type::KeyDown, Key::P}, {Type::KeyUp, Key::P}}},
        ButtonCase{"east_is_back", SDL_CONTROLLER_BUTTON_B, {{Type::Back, Key::Escape}}},
        ButtonCase{"back_is_back", SDL_CONTROLLER_BUTTON_BACK, {{Type::Back, Key::Escape}}},
        ButtonCase{"dpad_up",
                   SDL_CONTROLLER_BUTTON_DPAD_UP,
                   {{Type::KeyDown, Key::Up}, {Type::KeyUp, Key::Up}}},
        ButtonCase{"dpad_down",
                   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                   {{Type::KeyDown, Key::Down}, {Type::KeyUp, Key::Down}}},
        ButtonCase{"dpad_left",
                   SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                   {{Type::KeyDown, Key::Left}, {Type::KeyUp, Key::Left}}},
        ButtonCase{"dpad_right",
                   SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                   {{Type::KeyDown, Key::Right}, {Type::KeyUp, Key::Right}}},
        ButtonCase{"shoulder_does_nothing", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}}),
    ReadableName());

struct AxisCase {
  const char* name;
  SDL_GameControllerAxis axis;
  std::vector<Sint16> values;  // set one after the other, each followed by a poll
  // The events of the polls joined in order; a value that changes nothing adds none.
  std::vector<Seen> seen;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
  *os << c.name;
}

class GamepadAxis : public Gamepad, public testing::WithParamInterface<AxisCase> {};

// Two thresholds keep a stick trembling around one of them from sending a stream of keys. Half way
// is about 16384 and a quarter about 8192: 20000 presses Right, 12000 lies between and changes
// nothing, 4000 releases it. From rest, 15000 is still short of half way.
TEST_P(GamepadAxis, PushedPastHalfWayIsAKeyUntilLetGoBelowAQuarter) {
  std::vector<Seen> seen;
  for (Sint16 value : GetParam().values) {
    pad_.axis(GetParam().axis, value);
    const std::vector<Seen> now = poll();
    seen.insert(seen.end(), now.begin(), now.end());
  }
  EXPECT_EQ(seen, GetParam().seen);
}

// The flick from -30000 to 30000 jumps over the middle between two polls: Left must go up before
// Right goes down, or both would be held at once. For the trigger, raw 20000 is about 80 % of the
// way from -32768 to 32767, so the key stays down.
INSTANTIATE_TEST_SUITE_P(
    Each, GamepadAxis,
    testing::Values(
        AxisCase{"stick_right_and_back",
                 SDL_CONTROLLER_AXIS_LEFTX,
                 {20000, 12000, 4000},
                 {{Type::KeyDown, Key::Right}, {Type::KeyUp, Key::Right}}},
        AxisCase{
            "stick_resting_near_the_middle", SDL_CONTROLLER_AXIS_LEFTX, {9000, -9000, 15000}, {}},
        AxisCase{
            "stick_flicked_across",
            SDL_CONTROLLER_AXIS_LEFTX,
            {-30000, 30000},
            {{Type::KeyDown, Key::Left}, {Type::KeyUp, Key::Left}, {Type::KeyDown, Key::Right}}},
        AxisCase{"stick_up_is_up",
                 SDL_CONTROLLER_AXIS_LEFTY,
                 {-32768, 0},
                 {{Type::KeyDown, Key::Up}, {Type::KeyUp, Key::Up}}},
        AxisCase{"stick_down_is_down",
                 SDL_CONTROLLER_AXIS_LEFTY,
                 {32767, 100},
                 {{Type::KeyDown, Key::Down}, {Type::KeyUp, Key::Down}}},
        // A virtual trigger's raw range is the whole axis: -32768 is let go.
        AxisCase{"right_trigger_attacks",
                 SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                 {32767, 20000, -32768},
                 {{Type::KeyDown, Key::J}, {Type::KeyUp, Key::J}}},
        AxisCase{"right_stick_does_nothing", SDL_CONTROLLER_AXIS_RIGHTX, {32767, 0}, {}}),
    ReadableName());

TEST_F(Gamepad, APadPulledOutLetsGoOfWhatItHeld) {
  pad_.press(SDL_CONTROLLER_BUTTON_A);
  pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  const std::vector<Seen> held = poll();
  EXPECT_EQ(held.size(), 2u);
  pad_.unplug();
  std::vector<Seen> seen = poll();
  const auto order = [](const Seen& a, const Seen& b) { return a.key < b.key; };
  // The order in which held keys are let go is left open; sorting by key gives one order to
  // compare with.
  std::sort(seen.begin(), seen.end(), order);
  EXPECT_EQ(seen, (std::vector<Seen>{{Type::KeyUp, Key::Space}, {Type::KeyUp, Key::Left}}));
  EXPECT_EQ(backend_->gamepadCount(), 0u);
}

// The second pad appears after SetUp, so the poll before the count is what lets the backend notice
// it.
TEST_F(Gamepad, APadPluggedInDuringPlayIsOpened) {
  VirtualPad second;
  ASSERT_TRUE(second.attached());
  poll();
  EXPECT_EQ(backend_->gamepadCount(), 2u);
  second.press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(poll(), (std::vector<Seen>{{Type::KeyDown, Key::J}}));
}

// Half strength on SDL's 16-bit motor scale is 0.5 x 65535 = 32767.5, so the tolerance of 1
// accepts rounding either way. Once rumble is off, the list staying at one entry shows that the
// second request did not reach the pad.
TEST_F(Gamepad, RumblesUnlessSwitchedOff) {
  backend_->rumble(0.5f, 0.2f);
  ASSERT_EQ(pad_.rumbles().size(), 1u);
  EXPECT_NEAR(pad_.rumbles()[0].low, 0x7FFF, 1);
  EXPECT_EQ(pad_.rumbles()[0].low, pad_.rumbles()[0].high);
  backend_->setRumbleEnabled(false);
  backend_->rumble(1, 0.2f);
  EXPECT_EQ(pad_.rumbles().size(), 1u) << "--no-rumble";
}

}  // namespace
