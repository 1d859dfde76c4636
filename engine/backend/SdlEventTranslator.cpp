#include "engine/backend/SdlEventTranslator.h"

#include <cctype>
#include <string>

#include "engine/core/KeyBindings.h"

namespace engine {

namespace {

constexpr uint64_t kFingerIds = 1u << 30;

Key gameKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_j:
      return Key::J;
    case SDLK_k:
      return Key::K;
    case SDLK_p:
      return Key::P;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_F11:
      return Key::F11;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::Unknown;
  }
}

// SDL's name of the key, as the engine names keys ("Left Shift" is "left_shift"); empty for a
// key SDL has no usable name for.
std::string keyName(SDL_Keycode code) {
  std::string name = SDL_GetKeyName(code);
  for (char& c : name)
    c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return KeyBindings::validName(name) ? name : std::string();
}

}  // namespace

bool SdlEventTranslator::translate(const SDL_Event& event, Size windowPoints, InputEvent& out) {
  out = {};
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return mouse(event, out);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      out.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                 : event.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                              : InputEvent::Type::TouchMove;
      // Some systems number fingers far beyond int: fold them into a range that fits.
      out.touchId = kFirstFingerTouch +
                    static_cast<int>(static_cast<uint64_t>(event.tfinger.fingerId) % kFingerIds);
      out.point = {event.tfinger.x * windowPoints.width, event.tfinger.y * windowPoints.height};
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return key(event, out);
    case SDL_TEXTINPUT:
      out.type = InputEvent::Type::TextInput;
      out.setText(event.text.text);
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          return lifecycle(InputEvent::Type::EnterBackground, out);
        case SDL_WINDOWEVENT_RESTORED:
          return lifecycle(InputEvent::Type::EnterForeground, out);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.type = InputEvent::Type::Resized;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Minimising loses the focus too; the background event says all there is to say.
          if (background_) return false;
          out.type = InputEvent::Type::FocusLost;
          return true;
        default:
          return false;
      }
    case SDL_APP_WILLENTERBACKGROUND:
      return lifecycle(InputEvent::Type::EnterBackground, out);
    case SDL_APP_WILLENTERFOREGROUND:
      return lifecycle(InputEvent::Type::EnterForeground, out);
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
      out.type = InputEvent::Type::ContextLost;
      return true;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.type = InputEvent::Type::Quit;
      return true;
    default:
      return false;
  }
}

bool SdlEventTranslator::mouse(const SDL_Event& event, InputEvent& out) {
  // Touch screens also report their fingers as a mouse; those come through as fingers.
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
    out.type = InputEvent::Type::TouchMove;
    out.point = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
  } else {
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
      return false;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouseDown_) return false;
    mouseDown_ = down;
    out.type = down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp;
    out.point = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
  }
  out.touchId = kMouseTouch;
  return true;
}

bool SdlEventTranslator::key(const SDL_Event& event, InputEvent& out) const {
  const SDL_Keysym& sym = event.key.keysym;
  const bool down = event.type == SDL_KEYDOWN;
  // The device Back key (Escape on the desktop) acts once, when pressed.
  if (sym.sym == SDLK_AC_BACK || sym.sym == SDLK_ESCAPE) {
    if (!down || event.key.repeat) return false;
    out.type = InputEvent::Type::Back;
    out.key = Key::Escape;
    return true;
  }
  Key key = gameKey(sym.sym);
  // Alt+Enter is the fullscreen toggle, not the attack key.
  if (key == Key::Enter && (sym.mod & KMOD_ALT)) key = Key::F11;
  // Every named key goes on: the player may have given it a job (KeyBindings).
  const std::string name = key == Key::F11 ? std::string() : keyName(sym.sym);
  if ((key == Key::Unknown && name.empty()) || event.key.repeat) return false;
  out.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  out.key = key;
  out.setKeyName(name);
  return true;
}

bool SdlEventTranslator::lifecycle(InputEvent::Type type, InputEvent& out) {
  // Minimising and the mobile background events both arrive; report each change once.
  const bool toBackground = type == InputEvent::Type::EnterBackground;
  if (toBackground == background_) return false;
  background_ = toBackground;
  out.type = type;
  return true;
}

}  // namespace engine
