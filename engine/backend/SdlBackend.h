#pragma once
// The SDL2 backend. Offscreen: SDL's software renderer drawing into a memory surface, with no
// window, no display and no audio device, and a manual clock that advances one frame interval
// per presented frame. Pictures decode through SDL_image, text through SDL_ttf; each run of
// quads with one texture and blend mode is drawn as one geometry call.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"

namespace engine {

class SdlBackend : public Backend {
 public:
  // Draws into a `size` pixel memory image; returns empty when SDL cannot make the renderer.
  static std::unique_ptr<SdlBackend> createOffscreen(Size size);
  ~SdlBackend() override;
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

  // How many live textures the backend holds (leak checks in tests).
  size_t textureCount() const { return textures_.size(); }

 private:
  SdlBackend() = default;
  bool initLibraries();
  TextureId adopt(SDL_Surface* surface, Size& size, std::string& error);
  TTF_Font* font(const std::string& path, int pointSize, std::string& error);
  void drawBatch(SDL_Texture* texture, BlendMode blend);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // offscreen: the memory image drawn into
  bool ttfReady_ = false;
  Size design_{960, 640};
  std::map<TextureId, SDL_Texture*> textures_;
  TextureId nextId_ = 1;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::vector<SDL_Vertex> vertices_;  // the batch being built
  std::vector<int> indices_;
  FrameStats stats_;
  uint64_t presented_ = 0;
};

}  // namespace engine
