#include "engine/backend/SdlBackend.h"

#include "engine/backend/AxisQuad.h"
#include "engine/backend/OpaqueBounds.h"
#include "engine/backend/PictureDecoder.h"
#include "engine/backend/TurnedRect.h"
#include "engine/core/ResourceFile.h"

#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#ifdef __EMSCRIPTEN__
// The page's text field (web/korvath.js): a phone shows its own keyboard only for one.
EM_JS(void, pageAskText, (const char* text, const char* hint),
      { Module.korvathAskText(UTF8ToString(text), UTF8ToString(hint)); });
EM_JS(void, pageEndText, (), { Module.korvathEndText(); });
#endif

namespace engine {

namespace {

constexpr int kMaxFontPoints = 1000;
constexpr double kFrameSeconds = 1.0 / 60;

SDL_BlendMode composed(SDL_BlendFactor source, SDL_BlendFactor destination) {
  return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD);
}

// Whether a decoded picture holds an alpha channel, a transparent colour or palette entry.
bool holdsAlpha(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  bool alpha = SDL_ISPIXELFORMAT_ALPHA(format->format) || SDL_HasColorKey(surface);
  if (const SDL_Palette* palette = format->palette)
    for (int i = 0; i < palette->ncolors && !alpha; ++i) alpha = palette->colors[i].a < 255;
  return alpha;
}

// Linear filtering mixes in the texels next to the one under a pixel.
constexpr int kFilterReach = 1;

std::string sdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

std::unique_ptr<SdlBackend> SdlBackend::createOffscreen(Size size, float pixelsPerPoint) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  if (w <= 0 || h <= 0 || !(pixelsPerPoint > 0)) return nullptr;
  backend->pixelsPerPoint_ = pixelsPerPoint;
  // ARGB8888 is the format SDL's software blitters have their fast paths for.
  backend->target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!backend->target_) return nullptr;
  backend->renderer_ = SDL_CreateSoftwareRenderer(backend->target_);
  if (!backend->renderer_ || !backend->initLibraries()) return nullptr;
  backend->software_ = true;
  return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::createWindowed(const WindowOptions& options,
                                                       std::string& error) {
  // The mouse is one touch and fingers are touches: SDL must not fake one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = sdlError("no display");
    return nullptr;
  }
  backend->videoReady_ = true;
  Uint32 flags = 0;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDensity) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!backend->window_) {
    error = sdlError("cannot open the window");
    return nullptr;
  }
  const bool vsync = options.vsync && !options.manualClock;
  const Uint32 present = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | present);
  if (!backend->renderer_)
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE | present);
  if (!backend->renderer_) {
    error = sdlError("cannot make a renderer");
    return nullptr;
  }
  // The software fall-back may claim vsync without waiting for the display.
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(backend->renderer_, &info) == 0;
  backend->software_ = known && (info.flags & SDL_RENDERER_SOFTWARE);
  const bool waitsForDisplay =
      known && (info.flags & SDL_RENDERER_PRESENTVSYNC) && !backend->software_;
  backend->paceByClock_ = vsync && !waitsForDisplay;
  backend->manualClock_ = options.manualClock;
  // Typed text is wanted only while a text entry asks for it (an on-screen keyboard would
  // otherwise cover the game).
  SDL_StopTextInput();
  if (!backend->initLibraries()) {
    error = sdlError("cannot start the font renderer");
    return nullptr;
  }
  return backend;
}

bool SdlBackend::initLibraries() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  ttfReady_ = TTF_Init() == 0;
  return ttfReady_;
}

SdlBackend::~SdlBackend() {
  gamepads_.reset();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  for (auto& [id, entry] : textures_) {
    SDL_DestroyTexture(entry.texture);
    if (entry.opaque) SDL_DestroyTexture(entry.opaque);
  }
  if (white_) SDL_DestroyTexture(white_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfReady_) TTF_Quit();
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::showMessage(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

std::string SdlBackend::programFolder() {
  char* path = SDL_GetBasePath();
  std::string folder = path ? path : "";
  SDL_free(path);
  return folder;
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

// --- pictures and text ------------------------------------------------------------------

SDL_Surface* SdlBackend::decode(const Source& source, std::string& error) {
  SDL_Surface* surface = nullptr;
  switch (source.kind) {
    case Source::Kind::File:
      return PictureDecoder::load(source.path, error);
    case Source::Kind::Memory:
      return PictureDecoder::decode(
          {reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()}, error);
    case Source::Kind::Pixels:
      // SDL_DuplicateSurface gives the texture pixels of its own.
      if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
              const_cast<uint32_t*>(source.pixels.data()), source.width, source.height, 32,
              source.width * 4, SDL_PIXELFORMAT_RGBA8888)) {
        surface = SDL_DuplicateSurface(view);
        SDL_FreeSurface(view);
      }
      break;
    case Source::Kind::Text: {
      TTF_Font* f = font(source.path, source.points, error);
      if (!f) return nullptr;
      // White, so that the node's tint colours it.
      surface = TTF_RenderUTF8_Blended(f, source.text.c_str(), SDL_Color{255, 255, 255, 255});
      break;
    }
  }
  if (!surface) error = SDL_GetError();
  return surface;
}

SDL_Texture* SdlBackend::upload(SDL_Surface* surface, std::unique_ptr<OpaqueBounds>& bounds,
                                std::string& error) {
  SDL_Surface* converted = nullptr;
  if (target_ && surface->format->format != target_->format->format) {
    // The software renderer blends a picture fastest onto a target of its own format (about a
    // tenth faster than with red and blue swapped, several times faster than other pairs).
    converted = SDL_ConvertSurfaceFormat(surface, target_->format->format, 0);
    if (!converted) {
      error = sdlError("cannot convert the picture");
      return nullptr;
    }
    surface = converted;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture) {
    // Offscreen frames sample the nearest texel whatever scale hint the process has set, so
    // they come out the same in every program that draws them.
    if (target_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    bounds = std::make_unique<OpaqueBounds>(*surface);
  } else {
    error = sdlError("cannot make a texture");
  }
  if (converted) SDL_FreeSurface(converted);
  return texture;
}

TextureId SdlBackend::make(Source source, Size& size, std::string& error) {
  SDL_Surface* surface = decode(source, error);
  if (!surface) return 0;
  const bool alpha = holdsAlpha(surface);
  std::unique_ptr<OpaqueBounds> bounds;
  SDL_Texture* texture = upload(surface, bounds, error);
  const Size decoded{static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  if (!texture) return 0;
  size = decoded;
  const TextureId id = nextId_++;
  textures_[id] = Entry{texture, nullptr, std::move(source), std::move(bounds), alpha};
  return id;
}

bool SdlBackend::hasAlpha(TextureId id) const {
  const auto it = textures_.find(id);
  return it == textures_.end() || it->second.hasAlpha;
}

TextureId SdlBackend::loadTexture(const std::string& path, Size& size, std::string& error) {
  Source source;
  source.path = path;
  return make(std::move(source), size, error);
}

TextureId SdlBackend::loadTextureFromMemory(const unsigned char* data, size_t length, Size& size,
                                            std::string& error) {
  if (!data || length == 0 || length > static_cast<size_t>(INT32_MAX)) {
    error = "no picture data";
    return 0;
  }
  Source source;
  source.kind = Source::Kind::Memory;
  source.bytes.assign(data, data + length);
  return make(std::move(source), size, error);
}

bool SdlBackend::pack(SDL_Surface* surface, std::vector<uint32_t>& rgba, int& width, int& height,
                      std::string& error) {
  SDL_Surface* packed = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(surface);
  if (!packed) {
    error = sdlError("cannot convert the picture");
    return false;
  }
  width = packed->w;
  height = packed->h;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const uint8_t*>(packed->pixels) + y * packed->pitch;
    std::copy_n(reinterpret_cast<const uint32_t*>(row), width, rgba.begin() + y * width);
  }
  SDL_FreeSurface(packed);
  return true;
}

bool SdlBackend::decodePixels(const std::string& path, std::vector<uint32_t>& rgba, int& width,
                              int& height, std::string& error) {
  SDL_Surface* surface = PictureDecoder::load(path, error);
  return surface && pack(surface, rgba, width, height, error);
}

bool SdlBackend::texturePixels(TextureId id, std::vector<uint32_t>& rgba, int& width, int& height,
                               std::string& error) {
  const auto it = textures_.find(id);
  if (it == textures_.end()) {
    error = "no texture " + std::to_string(id);
    return false;
  }
  SDL_Surface* surface = decode(it->second.source, error);
  return surface && pack(surface, rgba, width, height, error);
}

TextureId SdlBackend::createTexture(const uint32_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384) return 0;
  Source source;
  source.kind = Source::Kind::Pixels;
  source.pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height));
  source.width = width;
  source.height = height;
  Size size;
  std::string error;
  return make(std::move(source), size, error);
}

TTF_Font* SdlBackend::font(const std::string& path, int pointSize, std::string& error) {
  const auto key = std::make_pair(path, pointSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (pointSize <= 0 || pointSize > kMaxFontPoints) {
    error = "font size " + std::to_string(pointSize) + " is out of range";
    return nullptr;
  }
  // Read whole, like every resource, so that only a regular file of a sane size is opened;
  // the font streams from these bytes for as long as it lives.
  auto file = fontFiles_.find(path);
  if (file == fontFiles_.end()) {
    auto bytes = ResourceFile::read(path, error);
    if (!bytes) return nullptr;
    file = fontFiles_.emplace(path, std::move(*bytes)).first;
  }
  SDL_RWops* in = SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
  TTF_Font* opened = in ? TTF_OpenFontRW(in, 1, pointSize) : nullptr;
  if (!opened) {
    error = SDL_GetError();
    return nullptr;
  }
  fonts_[key] = opened;
  return opened;
}

TextureId SdlBackend::renderText(const std::string& fontPath, int pointSize,
                                 const std::string& text, Size& size, std::string& error) {
  if (text.empty()) {
    // SDL_ttf refuses empty text; an empty label is a transparent pixel one line high.
    TTF_Font* f = font(fontPath, pointSize, error);
    if (!f) return 0;
    const uint32_t clear = 0;
    const TextureId id = createTexture(&clear, 1, 1);
    size = {0, static_cast<float>(TTF_FontHeight(f))};
    return id;
  }
  Source source;
  source.kind = Source::Kind::Text;
  source.path = fontPath;
  source.points = pointSize;
  source.text = text;
  return make(std::move(source), size, error);
}

void SdlBackend::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.texture);
  if (it->second.opaque) SDL_DestroyTexture(it->second.opaque);
  textures_.erase(it);
}

void SdlBackend::recreateTextures() {
  if (white_) SDL_DestroyTexture(std::exchange(white_, nullptr));
  for (auto& [id, entry] : textures_) {
    std::string error;
    SDL_Surface* surface = decode(entry.source, error);
    if (!surface) continue;  // a file gone since: the texture stays as it is
    std::unique_ptr<OpaqueBounds> bounds;
    if (SDL_Texture* texture = upload(surface, bounds, error)) {
      SDL_DestroyTexture(entry.texture);
      entry.texture = texture;
      entry.bounds = std::move(bounds);
    }
    SDL_FreeSurface(surface);
    if (entry.opaque) SDL_DestroyTexture(std::exchange(entry.opaque, nullptr));
  }
}

// --- drawing ----------------------------------------------------------------------------

bool SdlBackend::sdlBlend(BlendMode blend, SDL_BlendMode& out) const {
  switch (blend) {
    case BlendMode::Alpha:
      out = SDL_BLENDMODE_BLEND;
      return true;
    case BlendMode::Additive:
      out = SDL_BLENDMODE_ADD;
      return true;
    case BlendMode::Multiply:
      out = SDL_BLENDMODE_MUL;
      return true;
    case BlendMode::Modulate:
      out = SDL_BLENDMODE_MOD;
      return true;
    case BlendMode::Opaque:
      out = SDL_BLENDMODE_NONE;
      return true;
    default:
      break;
  }
  // The software renderer knows only SDL's named modes; the others are built in passes.
  if (software_) return false;
  switch (blend) {
    case BlendMode::Premultiplied:
      out = composed(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::AdditivePremultiplied:
      out = composed(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE);
      break;
    default:
      out = composed(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR);
      break;
  }
  return true;
}

SDL_Texture* SdlBackend::opaqueCopy(Entry& entry) {
  if (entry.opaque) return entry.opaque;
  std::string error;
  SDL_Surface* decoded = decode(entry.source, error);
  if (!decoded) return nullptr;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!surface) return nullptr;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) row[x * 4 + 3] = 255;  // bytes R, G, B, A
  }
  entry.opaque = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  return entry.opaque;
}

SDL_Texture* SdlBackend::white() {
  if (!white_) {
    const uint32_t pixel = 0xFFFFFFFF;
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(&pixel), 1, 1, 32, 4, SDL_PIXELFORMAT_RGBA8888)) {
      white_ = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
    }
  }
  return white_;
}

void SdlBackend::drawOne(SDL_Texture* texture, SDL_BlendMode blend,
                         const std::array<SDL_Vertex, 4>& corners) {
  const AxisQuad shape(corners);
  if (software_ && texture && shape.kind() == AxisQuad::Kind::QuarterTurn) {
    drawCopy(texture, blend, quarterTurn(shape, texture));
    return;
  }
  const auto& drawn = software_ ? shape.corners() : corners;
  vertices_.assign(drawn.begin(), drawn.end());
  drawBatch(texture, blend);
}

void SdlBackend::drawComposed(Entry* entry, BlendMode blend, std::array<SDL_Vertex, 4> corners) {
  // With c the quad's colour and d the screen: ONE, ONE_MINUS_SRC_ALPHA is d * (1 - c.a)
  // (black drawn with the quad's alpha) and then d + c.rgb (the picture made opaque, added).
  // ONE, ONE is the second pass alone; screen is drawn like it, as no pass of SDL's gives it.
  if (blend == BlendMode::Premultiplied) {
    auto shade = corners;
    for (auto& c : shade) c.color = {0, 0, 0, c.color.a};
    drawOne(entry ? entry->texture : nullptr, SDL_BLENDMODE_BLEND, shade);
  }
  for (auto& c : corners) c.color.a = 255;
  drawOne(entry ? opaqueCopy(*entry) : white(), SDL_BLENDMODE_ADD, corners);
}

void SdlBackend::drawBatch(SDL_Texture* texture, SDL_BlendMode blend) {
  const int quads = static_cast<int>(vertices_.size() / 4);
  // Two triangles per quad: (bl, br, tl) and (br, tr, tl). Split along this diagonal (the
  // screen's, for quads AxisQuad put upright), SDL's software renderer recognises an upright
  // quad and blits it as a rectangle.
  while (indices_.size() < static_cast<size_t>(quads) * 6) {
    const int base = static_cast<int>(indices_.size() / 6) * 4;
    indices_.insert(indices_.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
  }
  if (texture)
    SDL_SetTextureBlendMode(texture, blend);
  else
    SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), quads * 6);
  vertices_.clear();
  ++stats_.batches;
}

void SdlBackend::drawCopy(SDL_Texture* texture, SDL_BlendMode blend, const Copy& copy) {
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, copy.color.r, copy.color.g, copy.color.b);
  SDL_SetTextureAlphaMod(texture, copy.color.a);
  SDL_RenderCopyExF(renderer_, texture, &copy.source, &copy.target, copy.angle, nullptr, copy.flip);
  // Geometry carries its colour in the vertices: the texture goes back to untinted.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  ++stats_.batches;
}

SdlBackend::Copy SdlBackend::quarterTurn(const AxisQuad& shape, SDL_Texture* texture) {
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  return {shape.source(width, height), shape.target(), AxisQuad::kTurnDegrees, shape.flip(),
          shape.color()};
}

bool SdlBackend::turnedCopy(const std::array<SDL_Vertex, 4>& exact, const AxisQuad& shape,
                            BlendMode blend, SDL_Texture* texture, Copy& copy) const {
  if (shape.kind() == AxisQuad::Kind::QuarterTurn) {
    copy = quarterTurn(shape, texture);
    return true;
  }
  // The rotation blitter draws the corners around the turned picture as clear texels.
  if (!clearLeavesTheFrame(blend) || shape.kind() != AxisQuad::Kind::Free || !shape.uniformColor())
    return false;
  const TurnedRect turned(exact);
  if (!turned.valid()) return false;
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  copy = {turned.source(width, height), turned.target(), turned.angle(), turned.flip(),
          turned.color()};
  return true;
}

bool SdlBackend::uprightCopy(const AxisQuad& shape, BlendMode blend, OpaqueBounds& bounds,
                             Copy& copy, bool& copied) const {
  if (!clearLeavesTheFrame(blend)) return true;
  const auto& corners = shape.corners();
  OpaqueBounds::Box rect;
  if (!shape.uniformColor() || !bounds.oneToOne(corners, rect)) return true;
  const OpaqueBounds::Box box = bounds.within(rect);
  if (box.empty()) return false;
  const SDL_FPoint& topLeft = corners[3].position;
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  copy = {{box.x0, box.y0, w, h},
          {topLeft.x + static_cast<float>(box.x0 - rect.x0),
           topLeft.y + static_cast<float>(box.y0 - rect.y0), static_cast<float>(w),
           static_cast<float>(h)},
          0,
          SDL_FLIP_NONE,
          corners[0].color};
  copied = true;
  return true;
}

void SdlBackend::drawQueue(const RenderQueue& queue, Color4B clear) {
  stats_ = {};
  // The view in pixels: window points scale to the output's pixels on each axis.
  const Size out = drawableSize();
  const Size window = windowSize();
  const bool whole =
      view_.size.width <= 0 || view_.size.height <= 0 || window.width <= 0 || window.height <= 0;
  const float px = whole ? 1 : out.width / window.width;
  const float py = whole ? 1 : out.height / window.height;
  const Rect view = whole ? Rect(0, 0, out.width, out.height)
                          : Rect(view_.origin.x * px, view_.origin.y * py, view_.size.width * px,
                                 view_.size.height * py);
  // Design coordinates onto the view, y flipped.
  const float sx = design_.width > 0 ? view.size.width / design_.width : 1;
  const float sy = design_.height > 0 ? view.size.height / design_.height : 1;
  const float left = view.origin.x;
  const float top = view.origin.y;
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);

  SDL_Texture* current = nullptr;
  SDL_Texture* lastDrawn = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // Quads of one picture come in runs: look its texture up once a run.
  TextureId lookedUp = 0;
  Entry* entry = nullptr;
  for (const Quad& quad : queue.quads()) {
    if (quad.texture != lookedUp) {
      lookedUp = quad.texture;
      const auto found = textures_.find(quad.texture);
      entry = found == textures_.end() ? nullptr : &found->second;
    }
    OpaqueBounds* bounds = entry ? entry->bounds.get() : nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    const bool native = sdlBlend(quad.blend, mode);
    SDL_Texture* texture = entry                                                ? entry->texture
                           : software_ && native && mode != SDL_BLENDMODE_BLEND ? white()
                                                                                : nullptr;
    std::array<SDL_Vertex, 4> corners;
    for (int k = 0; k < 4; ++k) {
      const Vertex& v = quad.v[k];
      corners[k] = SDL_Vertex{{left + v.pos.x * sx, top + (design_.height - v.pos.y) * sy},
                              {v.color.r, v.color.g, v.color.b, v.color.a},
                              {v.u, v.v}};
    }
    std::optional<AxisQuad> shape;
    Copy copy;
    bool copied = false;  // drawn as one copy rather than in a geometry batch
    if (!software_ && bounds && clearLeavesTheFrame(quad.blend) &&
        !bounds->trim(corners, kFilterReach)) {
      ++stats_.quads;  // nothing of it shows
      continue;
    }
    if (software_) {
      const std::array<SDL_Vertex, 4> exact = corners;
      // The software renderer blits upright quads as whole-pixel rectangles and cuts off
      // fractions; corners on pixel edges keep neighbouring quads and the screen's edges
      // without gaps.
      if (target_)
        for (SDL_Vertex& c : corners)
          c.position = {std::round(c.position.x), std::round(c.position.y)};
      shape.emplace(corners);
      // Composed blends draw their passes themselves.
      if (native) {
        copied = texture && turnedCopy(exact, *shape, quad.blend, texture, copy);
        if (bounds && shape->kind() == AxisQuad::Kind::Upright &&
            !uprightCopy(*shape, quad.blend, *bounds, copy, copied)) {
          ++stats_.quads;  // nothing of it shows
          continue;
        }
      }
    }
    if (!vertices_.empty() && (!native || copied || texture != current || mode != blend)) {
      drawBatch(current, blend);
      if (current) lastDrawn = current;
    }
    if (texture && vertices_.empty() && texture != lastDrawn) ++stats_.textureSwitches;
    current = texture;
    blend = mode;
    ++stats_.quads;
    if (!native) {
      drawComposed(entry, quad.blend, corners);
      lastDrawn = nullptr;  // the passes switched pictures
    } else if (copied) {
      drawCopy(texture, blend, copy);
      lastDrawn = texture;
    } else {
      const auto& drawn = shape ? shape->corners() : corners;
      vertices_.insert(vertices_.end(), drawn.begin(), drawn.end());
    }
  }
  if (!vertices_.empty()) drawBatch(current, blend);
}

void SdlBackend::render(const RenderQueue& queue, Color4B clear) {
  drawQueue(queue, clear);
  if (window_) {
    lastQueue_ = queue;
    lastClear_ = clear;
  }
  if (paceByClock_) waitForNextFrame();
  SDL_RenderPresent(renderer_);
  ++presented_;
}

void SdlBackend::waitForNextFrame() {
  const double now = monotonicSeconds();
  if (now < nextPresent_) SDL_Delay(static_cast<Uint32>((nextPresent_ - now) * 1000));
  // Late frames do not pile up: the next one is due a frame after this one.
  nextPresent_ = std::max(nextPresent_, monotonicSeconds()) + kFrameSeconds;
}

bool SdlBackend::saveFrame(const std::string& pngPath, std::string& error) {
  if (presented_ == 0) {
    error = "no frame has been drawn";
    return false;
  }
  if (window_) return saveWindowFrame(pngPath, error);
  if (IMG_SavePNG(target_, pngPath.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool SdlBackend::saveWindowFrame(const std::string& pngPath, std::string& error) {
  // A presented back buffer is gone: draw the last frame again and read it before presenting.
  const Size out = drawableSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(out.width), static_cast<int>(out.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  drawQueue(lastQueue_, lastClear_);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) == 0 &&
            IMG_SavePNG(shot, pngPath.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

bool SdlBackend::readPixel(int x, int y, Color4B& out) const {
  if (!target_ || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return false;
  const auto* row = static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], target_->format, &out.r, &out.g, &out.b,
              &out.a);
  return true;
}

// --- window, events, time ---------------------------------------------------------------

void SdlBackend::setView(Size design, Rect window) {
  design_ = design;
  view_ = window;
}

Size SdlBackend::windowSize() const {
  if (!window_) {
    return {static_cast<float>(target_->w) / pixelsPerPoint_,
            static_cast<float>(target_->h) / pixelsPerPoint_};
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Size SdlBackend::drawableSize() const {
  if (!window_) return {static_cast<float>(target_->w), static_cast<float>(target_->h)};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::resizeWindow(int width, int height) {
  if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void SdlBackend::startTextInput(const std::string& text, const std::string& hint) {
#ifdef __EMSCRIPTEN__
  pageAskText(text.c_str(), hint.c_str());
#else
  (void)text;
  (void)hint;
  SDL_StartTextInput();
#endif
}

void SdlBackend::stopTextInput() {
#ifdef __EMSCRIPTEN__
  pageEndText();
#else
  SDL_StopTextInput();
#endif
}

bool SdlBackend::showsTextField() const {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

void SdlBackend::toggleFullscreen() {
  if (!window_) return;
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlBackend::pollEvent(InputEvent& event) {
  if (!window_ && !gamepads_) return false;
  SDL_Event raw;
  std::vector<InputEvent> pads;
  while (pending_.empty() && SDL_PollEvent(&raw)) {
    if (gamepads_) {
      gamepads_->translate(raw, pads);
      pending_.insert(pending_.end(), pads.begin(), pads.end());
      pads.clear();
    }
    if (!translator_.translate(raw, windowSize(), event)) continue;
    if (event.type == InputEvent::Type::ContextLost && raw.type == SDL_RENDER_DEVICE_RESET)
      recreateTextures();
    pending_.push_back(event);
  }
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

bool SdlBackend::enableGamepads(std::string& error) {
  if (gamepads_) return true;
  auto pads = std::make_unique<SdlGamepads>();
  if (!pads->start(error)) return false;
  pads->setRumbleEnabled(rumbleEnabled_);
  gamepads_ = std::move(pads);
  return true;
}

void SdlBackend::setRumbleEnabled(bool on) {
  rumbleEnabled_ = on;
  if (gamepads_) gamepads_->setRumbleEnabled(on);
}

void SdlBackend::rumble(float strength, float seconds) {
  if (gamepads_) gamepads_->rumble(strength, seconds);
}

bool SdlBackend::setWindowIcon(const std::string& picturePath, std::string& error) {
  if (!window_) return true;
  SDL_Surface* icon = PictureDecoder::load(picturePath, error);
  if (!icon) return false;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

void SdlBackend::waitSeconds([[maybe_unused]] double seconds) {
  // Offscreen time is manual: there is nothing to wait for. A browser must never be blocked:
  // it calls the loop only while the page is shown.
#ifndef __EMSCRIPTEN__
  if (window_ && !manualClock_ && seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
#endif
}

double SdlBackend::monotonicSeconds() {
  // Offscreen: manual time, one frame interval per presented frame, so runs are repeatable.
  if (!window_ || manualClock_) return static_cast<double>(presented_) * kFrameSeconds;
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
