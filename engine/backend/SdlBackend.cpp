#include "engine/backend/SdlBackend.h"

#include <SDL_image.h>

namespace engine {

namespace {

constexpr int kMaxFontPoints = 1000;

SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

std::string sdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::createOffscreen(Size size) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  if (w <= 0 || h <= 0) return nullptr;
  backend->target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!backend->target_) return nullptr;
  backend->renderer_ = SDL_CreateSoftwareRenderer(backend->target_);
  if (!backend->renderer_ || !backend->initLibraries()) return nullptr;
  return backend;
}

bool SdlBackend::initLibraries() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  ttfReady_ = TTF_Init() == 0;
  return ttfReady_;
}

SdlBackend::~SdlBackend() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfReady_) TTF_Quit();
}

// --- pictures and text ------------------------------------------------------------------

TextureId SdlBackend::adopt(SDL_Surface* surface, Size& size, std::string& error) {
  if (!surface) {
    error = SDL_GetError();
    return 0;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const Size decoded{static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  if (!texture) {
    error = sdlError("cannot make a texture");
    return 0;
  }
  size = decoded;
  const TextureId id = nextId_++;
  textures_[id] = texture;
  return id;
}

TextureId SdlBackend::loadTexture(const std::string& path, Size& size, std::string& error) {
  return adopt(IMG_Load(path.c_str()), size, error);
}

TextureId SdlBackend::loadTextureFromMemory(const unsigned char* data, size_t length, Size& size,
                                            std::string& error) {
  if (!data || length == 0 || length > static_cast<size_t>(INT32_MAX)) {
    error = "no picture data";
    return 0;
  }
  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(length));
  return adopt(source ? IMG_Load_RW(source, 1) : nullptr, size, error);
}

TextureId SdlBackend::createTexture(const uint32_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return 0;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA8888);
  Size size;
  std::string error;
  if (!surface) return 0;
  // The pixels stay the caller's: copy them into a surface of our own before adopting.
  SDL_Surface* copy = SDL_DuplicateSurface(surface);
  SDL_FreeSurface(surface);
  return adopt(copy, size, error);
}

TTF_Font* SdlBackend::font(const std::string& path, int pointSize, std::string& error) {
  const auto key = std::make_pair(path, pointSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (pointSize <= 0 || pointSize > kMaxFontPoints) {
    error = "font size " + std::to_string(pointSize) + " is out of range";
    return nullptr;
  }
  TTF_Font* opened = TTF_OpenFont(path.c_str(), pointSize);
  if (!opened) {
    error = SDL_GetError();
    return nullptr;
  }
  fonts_[key] = opened;
  return opened;
}

TextureId SdlBackend::renderText(const std::string& fontPath, int pointSize,
                                 const std::string& text, Size& size, std::string& error) {
  TTF_Font* f = font(fontPath, pointSize, error);
  if (!f) return 0;
  if (text.empty()) {
    // SDL_ttf refuses empty text; an empty label is a transparent pixel one line high.
    const uint32_t clear = 0;
    const TextureId id = createTexture(&clear, 1, 1);
    size = {0, static_cast<float>(TTF_FontHeight(f))};
    return id;
  }
  // White, so that the node's tint colours it.
  return adopt(TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}), size, error);
}

void SdlBackend::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

// --- drawing ----------------------------------------------------------------------------

void SdlBackend::drawBatch(SDL_Texture* texture, BlendMode blend) {
  const int quads = static_cast<int>(vertices_.size() / 4);
  // Two triangles per quad: (bl, br, tr) and (bl, tr, tl).
  while (indices_.size() < static_cast<size_t>(quads) * 6) {
    const int base = static_cast<int>(indices_.size() / 6) * 4;
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (texture)
    SDL_SetTextureBlendMode(texture, sdlBlend(blend));
  else
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), quads * 6);
  vertices_.clear();
  ++stats_.batches;
}

void SdlBackend::render(const RenderQueue& queue, Color4B clear) {
  stats_ = {};
  const Size out = drawableSize();
  // Exact fit: the design area is stretched over the whole output, y flipped.
  const float sx = design_.width > 0 ? out.width / design_.width : 1;
  const float sy = design_.height > 0 ? out.height / design_.height : 1;
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);

  SDL_Texture* current = nullptr;
  SDL_Texture* lastDrawn = nullptr;
  BlendMode blend = BlendMode::Alpha;
  for (const Quad& quad : queue.quads()) {
    auto found = quad.texture ? textures_.find(quad.texture) : textures_.end();
    SDL_Texture* texture = found == textures_.end() ? nullptr : found->second;
    if (!vertices_.empty() && (texture != current || quad.blend != blend)) {
      drawBatch(current, blend);
      if (current) lastDrawn = current;
    }
    if (texture && vertices_.empty() && texture != lastDrawn) ++stats_.textureSwitches;
    current = texture;
    blend = quad.blend;
    for (const Vertex& v : quad.v) {
      vertices_.push_back(SDL_Vertex{{v.pos.x * sx, (design_.height - v.pos.y) * sy},
                                     {v.color.r, v.color.g, v.color.b, v.color.a},
                                     {v.u, v.v}});
    }
    ++stats_.quads;
  }
  if (!vertices_.empty()) drawBatch(current, blend);
  SDL_RenderPresent(renderer_);
  ++presented_;
}

bool SdlBackend::saveFrame(const std::string& pngPath, std::string& error) {
  if (!target_ || presented_ == 0) {
    error = "no frame has been drawn";
    return false;
  }
  if (IMG_SavePNG(target_, pngPath.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

// --- window, events, time ---------------------------------------------------------------

Size SdlBackend::windowSize() const {
  return {static_cast<float>(target_->w), static_cast<float>(target_->h)};
}

Size SdlBackend::drawableSize() const {
  return windowSize();
}

bool SdlBackend::pollEvent(InputEvent&) {
  return false;
}

double SdlBackend::monotonicSeconds() {
  // Manual time: one frame interval per presented frame, so headless runs are repeatable.
  return static_cast<double>(presented_) / 60.0;
}

}  // namespace engine
