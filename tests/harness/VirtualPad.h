#pragma once
// A game pad made with SDL's virtual joystick: a full game controller whose buttons, sticks
// and triggers a test sets, that records the rumbles it is asked for, and that can be plugged
// out. Values reach SDL's event queue on the next event pump (the backend's poll).

#include <SDL.h>

#include <vector>

class VirtualPad {
 public:
  struct Rumble {
    Uint16 low = 0;
    Uint16 high = 0;
  };

  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool attached() const { return joystick_ != nullptr; }
  void press(SDL_GameControllerButton button) { set(button, true); }
  void release(SDL_GameControllerButton button) { set(button, false); }
  void set(SDL_GameControllerButton button, bool down);
  void axis(SDL_GameControllerAxis axis, Sint16 value);
  void unplug();
  const std::vector<Rumble>& rumbles() const { return rumbles_; }

 private:
  static int SDLCALL rumble(void* self, Uint16 low, Uint16 high);
  int deviceIndex_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  std::vector<Rumble> rumbles_;
  bool subsystem_ = false;
};
