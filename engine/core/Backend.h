#pragma once
// What the engine needs of the platform: decoding pictures and fonts, drawing one frame's
// quads, the window and its events, and a monotonic clock for pacing. The SDL2 backend
// (engine/backend) implements it in a windowed and an offscreen mode; nothing else includes SDL.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/KeyName.h"
#include "engine/core/MenuItem.h"
#include "engine/core/RenderQueue.h"

namespace engine {

struct FrameStats {
  int quads = 0;
  int batches = 0;
  int textureSwitches = 0;
};

struct InputEvent {
  // One byte each, like the flag beside them: events stay small (KeyName).
  enum class Type : uint8_t {
    None,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    Back,
    Quit,
    EnterBackground,
    EnterForeground,
    FocusLost,  // the window lost the keyboard focus without leaving the screen
    ContextLost,
    Resized,
    TextInput,  // `text` was typed (into the text entry that has the keyboard)
    TextSet,    // the platform's own text field was filled in: `text` is all of it
    // The keyboard's key `keyName` went down while the game waited for the player to choose
    // one (KeyBindings::awaitKey).
    KeyChosen,
  };
  Type type = Type::None;
  Key key = Key::Unknown;
  // The point is already in design coordinates (replayed and self-played input), so it reaches
  // the game unchanged whatever the window's size.
  bool inDesign = false;
  int touchId = 0;
  Vec2 point;  // window points, origin top-left (as the window system reports them)

  // A key of the keyboard, by its name (KeyBindings): the engine gives it the game key it means
  // now. Empty for a pad's buttons and replayed input, whose keys are the game's already.
  KeyName keyName() const {
    const KeyName* name = std::get_if<KeyName>(&payload_);
    return name ? *name : KeyName();
  }
  void setKeyName(KeyName name) { payload_ = name; }
  // TextInput, TextSet: what was typed; empty for every other event.
  const std::string& text() const {
    static const std::string none;
    const auto* text = std::get_if<std::shared_ptr<const std::string>>(&payload_);
    return text && *text ? **text : none;
  }
  void setText(std::string text) {
    payload_ = std::make_shared<const std::string>(std::move(text));
  }

 private:
  // A key's name or typed text, never both: one field keeps the event small (a recording may
  // hold millions of them). The text is shared and unchangeable, so copies cost nothing.
  std::variant<KeyName, std::shared_ptr<const std::string>> payload_;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;

  // Pictures and text. On failure: 0, and `error` says why.
  virtual TextureId loadTexture(const std::string& path, Size& size, std::string& error) = 0;
  virtual TextureId loadTextureFromMemory(const unsigned char* data, size_t length, Size& size,
                                          std::string& error) = 0;
  // Whether the picture a texture was made from has an alpha channel (a grey or RGB file has
  // not); true for an unknown texture.
  virtual bool hasAlpha(TextureId id) const = 0;
  // A picture file's pixels, packed 0xRRGGBBAA row by row from the top (a picture without
  // alpha is opaque). On failure false, and `error` says why.
  virtual bool decodePixels(const std::string& path, std::vector<uint32_t>& rgba, int& width,
                            int& height, std::string& error) = 0;
  // Pixels packed 0xRRGGBBAA, row by row from the top; the backend copies them.
  virtual TextureId createTexture(const uint32_t* rgba, int width, int height) = 0;
  virtual TextureId renderText(const std::string& fontPath, int pointSize, const std::string& text,
                               Size& size, std::string& error) = 0;
  virtual void destroyTexture(TextureId id) = 0;

  // Draws the queue (design coordinates, mapped onto the view given by setView; what lies
  // beyond the design area is drawn too, into the rest of the window) and presents it.
  virtual void render(const RenderQueue& queue, Color4B clear) = 0;
  virtual FrameStats lastFrameStats() const = 0;
  // Writes the last presented frame as a PNG.
  virtual bool saveFrame(const std::string& pngPath, std::string& error) = 0;

  // The design area's size and the rectangle of the window (points, origin top-left) it is
  // drawn into.
  virtual void setView(Size design, Rect window) = 0;
  virtual Size windowSize() const = 0;    // points: the space input events use
  virtual Size drawableSize() const = 0;  // pixels
  virtual bool pollEvent(InputEvent& event) = 0;
  virtual double monotonicSeconds() = 0;
  // Waits a little while the loop is stopped (in the background), so it does not spin.
  virtual void waitSeconds(double) {}
  virtual void toggleFullscreen() {}
  // Text entry: while it is on, typed text comes as TextInput events (a phone's own keyboard
  // shows); a platform with a text field of its own shows it with `text` and the `hint`, and
  // reports the text it was given as one TextSet event.
  virtual void startTextInput(const std::string& /*text*/, const std::string& /*hint*/) {}
  virtual void stopTextInput() {}
  // Whether startTextInput shows a field of the platform's own (then the game draws none).
  virtual bool showsTextField() const { return false; }
  // Shakes the game pads that can, `strength` 0..1 for `seconds`; nothing without one.
  virtual void rumble(float /*strength*/, float /*seconds*/) {}
};

}  // namespace engine
