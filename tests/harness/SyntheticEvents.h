#pragma once
// SDL events made by hand, as the window system would deliver them, for feeding the
// backend's event translation.

#include <SDL.h>

struct SyntheticEvents {
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                               Uint8 button = SDL_BUTTON_LEFT);
  static SDL_Event mouseMotion(int x, int y, Uint32 which = 0);
  // x and y normalised to the window, 0..1.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y);
  static SDL_Event key(Uint32 type, SDL_Keycode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0);
  static SDL_Event window(SDL_WindowEventID id);
  static SDL_Event plain(Uint32 type);
};
