/*
 * Builds SDL events as plain values without pushing them to SDL's queue. Each function zeroes the
 * event, sets its type and fills the union member that belongs to it, so fields not set read as
 * zero.
 */
#include "SyntheticEvents.h"

// The type has to be a mouse button one, as only that member is filled.
SDL_Event SyntheticEvents::mouseButton(Uint32 type, int x, int y, Uint32 which, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event SyntheticEvents::mouseMotion(int x, int y, Uint32 which) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event SyntheticEvents::finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The scancode stays zero, which is SDL_SCANCODE_UNKNOWN; only the keycode tells the key.
SDL_Event SyntheticEvents::key(Uint32 type, SDL_Keycode code, Uint16 mod, Uint8 repeat) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event SyntheticEvents::window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event SyntheticEvents::plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
