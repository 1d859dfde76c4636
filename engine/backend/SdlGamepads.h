#pragma once
// Game pads through SDL's game controller API, plugged in before or during play. Their
// buttons become the game's keys: south (A / cross) Space, west (X / square) and the right
// trigger J, north (Y / triangle) K, Start P, the d-pad and the left stick the arrows; east
// (B / circle) and Back are the device Back key. Rumbles the pads that can, unless that is
// switched off. A pad pulled out lets go of whatever it held.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

namespace engine {

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Starts SDL's game controller subsystem; false (and `error` says why) when it cannot.
  bool start(std::string& error);
  // Appends the engine's input for `event` to `out` (nothing for events that are not a pad's).
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);
  // `strength` 0..1 for `seconds`, on every open pad that can.
  void rumble(float strength, float seconds);
  void setRumbleEnabled(bool on) { rumbleEnabled_ = on; }
  size_t count() const { return pads_.size(); }

 private:
  // A stick or trigger direction held past its threshold: -1, 0 or 1.
  struct Pad {
    SDL_GameController* controller = nullptr;
    std::vector<Key> buttonsDown;
    int stickX = 0;
    int stickY = 0;
    int trigger = 0;
  };
  void plugged(int deviceIndex);
  void pulled(SDL_JoystickID id, std::vector<InputEvent>& out);
  void button(Pad& pad, Uint8 button, bool down, std::vector<InputEvent>& out);
  void axis(Pad& pad, Uint8 axis, Sint16 value, std::vector<InputEvent>& out);

  std::map<SDL_JoystickID, Pad> pads_;
  bool started_ = false;
  bool rumbleEnabled_ = true;
};

}  // namespace engine
