#pragma once
// Turns SDL's events into the engine's input events: the mouse is touch 0, each finger of a
// touch screen is touch 1000 + its finger id (in window points), every named key of the keyboard
// (with the game key it means by default; the engine's KeyBindings has the last word), the
// device Back key, and the window's lifecycle (minimised or sent to the background,
// restored, the keyboard focus lost to another window, a lost drawing context, quit). Pure apart
// from the little state it needs (is the mouse button down, is the app in the background), so tests
// can feed it synthetic events.

#include <SDL.h>

#include "engine/core/Backend.h"

namespace engine {

class SdlEventTranslator {
 public:
  static constexpr int kMouseTouch = 0;
  static constexpr int kFirstFingerTouch = 1000;

  // Fills `out` and returns true when the engine has a use for the event; `windowPoints` is
  // the window's size in points (fingers come in normalised 0..1 coordinates).
  bool translate(const SDL_Event& event, Size windowPoints, InputEvent& out);

 private:
  bool mouse(const SDL_Event& event, InputEvent& out);
  bool key(const SDL_Event& event, InputEvent& out) const;
  bool lifecycle(InputEvent::Type type, InputEvent& out);

  bool mouseDown_ = false;
  bool background_ = false;
};

}  // namespace engine
