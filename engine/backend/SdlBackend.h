#pragma once
// The SDL2 backend, in two modes. Windowed: a resizable, high-DPI aware window with an
// accelerated renderer (software as the fall-back), vsync, and real input. Offscreen: SDL's
// software renderer drawing into a memory surface, with no window, no display and no audio
// device, and a manual clock that advances one frame interval per presented frame.
// Its textures are kept by SdlTextureTable (pictures through SDL_image once their headers have
// been checked, text through SDL_ttf, every file read whole through ResourceFile) and its quads
// drawn by SdlQuadPainter. The design area is drawn into the view the engine gives (exact fit
// or kept proportions, in the safe area); quads beyond it are drawn into the rest of the
// window, not cut off.

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/SdlEventTranslator.h"
#include "engine/backend/SdlGamepads.h"
#include "engine/backend/SdlQuadPainter.h"
#include "engine/backend/SdlTextureTable.h"
#include "engine/core/Backend.h"

namespace engine {

struct WindowOptions {
  std::string title = "Korvath Run";
  int width = 960;  // points
  int height = 640;
  bool fullscreen = false;
  bool vsync = true;
  // The offscreen clock in a window: one frame interval per presented frame, no vsync and no
  // waiting, so that a window steps as fast as it can draw (tests of the windowed path).
  bool manualClock = false;
  // The desktop's window: resizable by the user, drawn at the screen's density. The browser
  // sizes its canvas itself (resizeWindow) and paces the loop by its animation frames.
  bool resizable = true;
  bool highDensity = true;
};

class SdlBackend : public Backend {
 public:
  // Draws into a `size` pixel memory image; empty when SDL cannot make the renderer. With a
  // `pixelsPerPoint` above 1 it stands for a high-DPI screen: input comes in points (the
  // window is size / pixelsPerPoint points), drawing is in pixels.
  static std::unique_ptr<SdlBackend> createOffscreen(Size size, float pixelsPerPoint = 1);
  // Opens the window; empty (and `error` says why) when there is no display.
  static std::unique_ptr<SdlBackend> createWindowed(const WindowOptions& options,
                                                    std::string& error);
  ~SdlBackend() override;
  // Tells the player `text` in a window of its own, even when the game's window cannot be
  // made; false when there is no display to show it on.
  static bool showMessage(const std::string& title, const std::string& text);
  // The folder the program was started from; empty when unknown.
  static std::string programFolder();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool headless() const override { return window_ == nullptr; }

  TextureId loadTexture(const std::string& path, Size& size, std::string& error) override;
  TextureId loadTextureFromMemory(const unsigned char* data, size_t length, Size& size,
                                  std::string& error) override;
  bool hasAlpha(TextureId id) const override;
  bool decodePixels(const std::string& path, std::vector<uint32_t>& rgba, int& width, int& height,
                    std::string& error) override;
  TextureId createTexture(const uint32_t* rgba, int width, int height) override;
  TextureId renderText(const std::string& fontPath, int pointSize, const std::string& text,
                       Size& size, std::string& error) override;
  void destroyTexture(TextureId id) override;

  void render(const RenderQueue& queue, Color4B clear) override;
  FrameStats lastFrameStats() const override { return painter_->stats(); }
  bool saveFrame(const std::string& pngPath, std::string& error) override;

  void setView(Size design, Rect window) override;
  Size windowSize() const override;
  Size drawableSize() const override;
  bool pollEvent(InputEvent& event) override;
  double monotonicSeconds() override;
  void waitSeconds(double seconds) override;
  void toggleFullscreen() override;
  // SDL's text input on the desktop; the page's own text field in the browser.
  void startTextInput(const std::string& text, const std::string& hint) override;
  void stopTextInput() override;
  bool showsTextField() const override;
  void rumble(float strength, float seconds) override;

  // Reads game pads from now on (also offscreen, where they are the only input); false (and
  // `error` says why) when SDL cannot.
  bool enableGamepads(std::string& error);
  void setRumbleEnabled(bool on);
  size_t gamepadCount() const { return gamepads_ ? gamepads_->count() : 0; }
  // The window's icon from a picture file; false (and `error` says why) when it cannot be read.
  // Offscreen there is no window and nothing to do.
  bool setWindowIcon(const std::string& picturePath, std::string& error);
  // Sets the window's size in points (the browser's canvas: its drawing buffer in pixels).
  void resizeWindow(int width, int height);

  // The renderer SDL chose ("software", "opengl", ...).
  std::string rendererName() const;
  size_t textureCount() const { return textures_->count(); }
  // Offscreen: the colour of pixel (x, y) of the last frame, origin top-left; false outside
  // the image or in a window.
  bool readPixel(int x, int y, Color4B& out) const;
  // The pixels texture `id` was made from, packed as decodePixels packs them (to draw a frame
  // of the game elsewhere). False for an unknown texture or one whose source is gone.
  bool texturePixels(TextureId id, std::vector<uint32_t>& rgba, int& width, int& height,
                     std::string& error);
  // Re-creates every texture from where it came from (a reset drawing device loses them all);
  // the ids stay the same. Done by pollEvent before it reports the lost context.
  void recreateTextures();

 private:
  SdlBackend() = default;
  // Starts the picture and font libraries and makes the texture table and the painter for
  // the renderer; false when the font library cannot start.
  bool startDrawing();
  // Draws `queue` into the view the engine gave, in output pixels.
  void drawQueue(const RenderQueue& queue, Color4B clear);
  bool saveWindowFrame(const std::string& pngPath, std::string& error);
  // Without vsync from the renderer: sleeps until the next 1/60 s slot.
  void waitForNextFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // offscreen: the memory image drawn into
  float pixelsPerPoint_ = 1;
  bool software_ = false;  // SDL's software renderer, with its rectangle short cut
  bool videoReady_ = false;
  bool ttfReady_ = false;
  Size design_{960, 640};
  Rect view_;  // window points, origin top-left; empty: the whole window
  std::unique_ptr<SdlTextureTable> textures_;
  std::unique_ptr<SdlQuadPainter> painter_;
  uint64_t presented_ = 0;
  bool paceByClock_ = false;  // vsync asked for, but the renderer cannot wait for it
  bool manualClock_ = false;
  double nextPresent_ = 0;
  // Windowed: the last frame, so that it can be drawn again and read back for a screenshot.
  RenderQueue lastQueue_;
  Color4B lastClear_;
  SdlEventTranslator translator_;
  std::unique_ptr<SdlGamepads> gamepads_;
  bool rumbleEnabled_ = true;
  std::deque<InputEvent> pending_;  // a pad's axis can make two events at once
};

}  // namespace engine
