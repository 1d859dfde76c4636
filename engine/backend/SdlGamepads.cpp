/*
 * Turns SDL's controller events into the engine's key events and keeps, for each open pad, which
 * directions and buttons it holds. translate finds the pad by its instance id and hands the event
 * to a handler, which compares the new state with the stored one and appends events only when
 * something changed. The same stored state lets a pad that is pulled out release its keys. Button,
 * axis and removal events have an effect only after the pad's added event has opened it.
 */
#include "engine/backend/SdlGamepads.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A stick counts as pushed past half way and as let go below a quarter, so that a stick
// resting near the threshold does not flicker.
constexpr int kPushed = 16384;
constexpr int kLetGo = 8192;
constexpr float kMaxRumbleSeconds = 5;

InputEvent keyEvent(Key key, bool down) {
  InputEvent e;
  e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  e.key = key;
  return e;
}

// B and Back never get here, as button() deals with them first; Unknown makes it drop the press.
Key buttonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Space;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::J;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::K;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::P;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    default:
      return Key::Unknown;
  }
}

// The new position (-1, 0, 1) of a held axis direction at `value`.
int position(int held, int value) {
  // Between the two thresholds the old position stands. From rest, 12000 gives 0 and 17000 gives
  // 1; falling back to 12000 keeps 1, and 8000 gives 0.
  const int magnitude = std::abs(value);
  if (magnitude >= kPushed) return value < 0 ? -1 : 1;
  if (magnitude < kLetGo) return 0;
  return held;
}

// Key events for an axis direction moving from `before` to `after`.
void moved(int before, int after, Key negative, Key positive, std::vector<InputEvent>& out) {
  if (before == after) return;
  // The release goes first, so a stick thrown from -1 to 1 in one event sends Left up and then
  // Right down.
  if (before != 0) out.push_back(keyEvent(before < 0 ? negative : positive, false));
  if (after != 0) out.push_back(keyEvent(after < 0 ? negative : positive, true));
}

}  // namespace

SdlGamepads::~SdlGamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::start(std::string& error) {
  // SDL counts subsystem starts, and the destructor quits once, so a second call must not start it
  // again.
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no game pads: ") + SDL_GetError();
    return false;
  }
  started_ = true;
  // Pads already plugged in are announced as added by the first poll.
  return true;
}

void SdlGamepads::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the other controller events it is the instance id that
      // keys pads_.
      plugged(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      pulled(event.cdevice.which, out);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto it = pads_.find(event.cbutton.which); it != pads_.end())
        button(it->second, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, out);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (auto it = pads_.find(event.caxis.which); it != pads_.end())
        axis(it->second, event.caxis.axis, event.caxis.value, out);
      return;
    default:
      return;
  }
}

void SdlGamepads::plugged(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id means the lookup failed. Opening a pad twice would raise SDL's reference count,
  // which the single close could not balance.
  if (id < 0 || pads_.count(id)) return;
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
    pads_[id].controller = controller;
}

void SdlGamepads::pulled(SDL_JoystickID id, std::vector<InputEvent>& out) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  // Moving each axis to 0 yields only releases, and nothing for one at rest. `pad` refers into the
  // map, so the erase comes last.
  for (Key key : pad.buttonsDown) out.push_back(keyEvent(key, false));
  moved(pad.stickX, 0, Key::Left, Key::Right, out);
  moved(pad.stickY, 0, Key::Up, Key::Down, out);
  moved(pad.trigger, 0, Key::J, Key::J, out);
  SDL_GameControllerClose(pad.controller);
  pads_.erase(it);
}

void SdlGamepads::button(Pad& pad, Uint8 button, bool down, std::vector<InputEvent>& out) {
  if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK) {
    // Back acts on the press alone and is never stored, so there is nothing to release later.
    if (!down) return;
    InputEvent back;
    back.type = InputEvent::Type::Back;
    back.key = Key::Escape;
    out.push_back(back);
    return;
  }
  const Key key = buttonKey(button);
  if (key == Key::Unknown) return;
  auto held = std::find(pad.buttonsDown.begin(), pad.buttonsDown.end(), key);
  // Ignores a press already held and a release of a key not held; past here, a release has a valid
  // iterator to erase.
  if (down == (held != pad.buttonsDown.end())) return;
  if (down)
    pad.buttonsDown.push_back(key);
  else
    pad.buttonsDown.erase(held);
  out.push_back(keyEvent(key, down));
}

void SdlGamepads::axis(Pad& pad, Uint8 axis, Sint16 value, std::vector<InputEvent>& out) {
  int* held = nullptr;
  Key negative = Key::Unknown, positive = Key::Unknown;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      held = &pad.stickX;
      negative = Key::Left;
      positive = Key::Right;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL's y grows downwards.
      held = &pad.stickY;
      negative = Key::Up;
      positive = Key::Down;
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      held = &pad.trigger;
      // A trigger rests at 0 and only goes up, so the negative key is never used.
      negative = positive = Key::J;
      break;
    default:
      return;
  }
  const int after = position(*held, value);
  moved(*held, after, negative, positive, out);
  *held = after;
}

void SdlGamepads::rumble(float strength, float seconds) {
  // Written as negations so that NaN is turned away too.
  if (!rumbleEnabled_ || !(strength > 0) || !(seconds > 0)) return;
  // Strength 0.5 becomes 32768 of 65535; anything above 1 counts as 1.
  const auto level = static_cast<Uint16>(std::lround(std::min(strength, 1.0f) * 0xFFFF));
  const auto ms = static_cast<Uint32>(std::min(seconds, kMaxRumbleSeconds) * 1000);
  // Pads without a motor say so and are left alone.
  for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad.controller, level, level, ms);
}

}  // namespace engine
