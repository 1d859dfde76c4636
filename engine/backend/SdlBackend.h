#pragma once
// The SDL2 backend, in two modes. Windowed: a resizable, high-DPI aware window with an
// accelerated renderer (software as the fall-back), vsync, and real input. Offscreen: SDL's
// software renderer drawing into a memory surface, with no window, no display and no audio
// device, and a manual clock that advances one frame interval per presented frame.
// Pictures decode through SDL_image, text through SDL_ttf; each run of quads with one texture
// and blend mode is drawn as one geometry call, stretched to the output (exact fit), every
// quad cut down to the part of its picture that shows anything. The software renderer gets
// picture rectangles, upright one to one or turned, as single copies, which it draws faster.

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/SdlEventTranslator.h"
#include "engine/core/Backend.h"

namespace engine {

class AxisQuad;
class OpaqueBounds;

struct WindowOptions {
  std::string title = "Korvath Run";
  int width = 960;  // points
  int height = 640;
  bool fullscreen = false;
  bool vsync = true;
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
  // The user's data folder for this game (created if missing); empty when there is none.
  static std::string preferencesFolder(const std::string& organisation, const std::string& app);
  // The folder the program was started from; empty when unknown.
  static std::string programFolder();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool headless() const override { return window_ == nullptr; }

  TextureId loadTexture(const std::string& path, Size& size, std::string& error) override;
  TextureId loadTextureFromMemory(const unsigned char* data, size_t length, Size& size,
                                  std::string& error) override;
  TextureId createTexture(const uint32_t* rgba, int width, int height) override;
  TextureId renderText(const std::string& fontPath, int pointSize, const std::string& text,
                       Size& size, std::string& error) override;
  void destroyTexture(TextureId id) override;

  void render(const RenderQueue& queue, Color4B clear) override;
  FrameStats lastFrameStats() const override { return stats_; }
  bool saveFrame(const std::string& pngPath, std::string& error) override;

  void setDesignSize(Size design) override { design_ = design; }
  Size windowSize() const override;
  Size drawableSize() const override;
  bool pollEvent(InputEvent& event) override;
  double monotonicSeconds() override;
  void waitSeconds(double seconds) override;
  void toggleFullscreen() override;

  // The renderer SDL chose ("software", "opengl", ...).
  std::string rendererName() const;
  size_t textureCount() const { return textures_.size(); }
  // Offscreen: the colour of pixel (x, y) of the last frame, origin top-left; false outside
  // the image or in a window.
  bool readPixel(int x, int y, Color4B& out) const;
  // Re-creates every texture from where it came from (a reset drawing device loses them all);
  // the ids stay the same. Done by pollEvent before it reports the lost context.
  void recreateTextures();

 private:
  // Where a texture's pixels come from, kept so that a lost texture can be made again.
  struct Source {
    enum class Kind { File, Memory, Pixels, Text } kind = Kind::File;
    std::string path;  // file, or font
    int points = 0;
    std::string text;
    std::vector<unsigned char> bytes;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    Source source;
    std::unique_ptr<OpaqueBounds> bounds;  // where the picture shows anything
  };

  SdlBackend() = default;
  bool initLibraries();
  SDL_Surface* decode(const Source& source, std::string& error);
  // The texture of a decoded picture; `bounds` learns where it shows anything.
  SDL_Texture* upload(SDL_Surface* surface, std::unique_ptr<OpaqueBounds>& bounds);
  TextureId make(Source source, Size& size, std::string& error);
  TTF_Font* font(const std::string& path, int pointSize, std::string& error);
  void drawQueue(const RenderQueue& queue, Color4B clear);
  void drawBatch(SDL_Texture* texture, BlendMode blend);
  // A software-drawn quad that is a picture rectangle, upright or turned, drawn as one copy.
  struct Copy {
    SDL_Rect source;
    SDL_FRect target;
    double angle;
    SDL_RendererFlip flip;
    SDL_Color color;
  };
  // A quarter turn, which SDL's software rectangle path gets wrong, or any other turn, which
  // its rotation blitter draws faster than its triangle filler. `exact`: corners not rounded.
  bool turnedCopy(const std::array<SDL_Vertex, 4>& exact, const AxisQuad& shape,
                  SDL_Texture* texture, Copy& copy) const;
  // An upright quad drawn one to one as a copy of just the texels that show anything (which
  // the software renderer blits faster than the same rectangle as geometry). False when
  // nothing shows; `copied` tells whether `copy` draws it.
  bool uprightCopy(const AxisQuad& shape, BlendMode blend, OpaqueBounds& bounds, Copy& copy,
                   bool& copied) const;
  void drawCopy(SDL_Texture* texture, BlendMode blend, const Copy& copy);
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
  std::map<TextureId, Entry> textures_;
  TextureId nextId_ = 1;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::vector<SDL_Vertex> vertices_;  // the batch being built
  std::vector<int> indices_;
  FrameStats stats_;
  uint64_t presented_ = 0;
  bool paceByClock_ = false;  // vsync asked for, but the renderer cannot wait for it
  double nextPresent_ = 0;
  // Windowed: the last frame, so that it can be drawn again and read back for a screenshot.
  RenderQueue lastQueue_;
  Color4B lastClear_;
  SdlEventTranslator translator_;
};

}  // namespace engine
