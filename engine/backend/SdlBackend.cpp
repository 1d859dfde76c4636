/*
 * Runs drawing, input and time on SDL, either into a window or into a surface in memory. Both
 * factories fill in a backend step by step and finish with startDrawing(), which makes the texture
 * table and the painter that uses it. Each frame goes through render(), which scales the view to
 * output pixels, paints the queue, waits if the clock must pace it, and presents. The count of
 * presented frames doubles as the clock when time is manual. Whether window_ is set decides which
 * way most size, saving and timing calls go.
 */
#include "engine/backend/SdlBackend.h"

#include "engine/backend/PictureDecoder.h"

#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

#ifdef __EMSCRIPTEN__
// The page's text field (web/korvath.js): a phone shows its own keyboard only for one.
EM_JS(void, pageAskText, (const char* text, const char* hint),
      { Module.korvathAskText(UTF8ToString(text), UTF8ToString(hint)); });
EM_JS(void, pageEndText, (), { Module.korvathEndText(); });
#endif

namespace engine {

namespace {

// Serves both as the pace of real frames and as the step of manual time.
constexpr double kFrameSeconds = 1.0 / 60;

// Reads SDL's last error, so it must be called before another SDL call can replace it, including
// those the destructor makes.
std::string sdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

}  // namespace

// --- creation ---------------------------------------------------------------------------

std::unique_ptr<SdlBackend> SdlBackend::createOffscreen(Size size, float pixelsPerPoint) {
  // Owned from the start: an early return runs the destructor, which releases just what was made
  // so far.
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  // Written as a negation so that a NaN scale is refused too.
  if (w <= 0 || h <= 0 || !(pixelsPerPoint > 0)) return nullptr;
  backend->pixelsPerPoint_ = pixelsPerPoint;
  // ARGB8888 is the format SDL's software blitters have their fast paths for.
  backend->target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!backend->target_) return nullptr;
  // The renderer draws straight into target_, which is why saveFrame() and readPixel() can take
  // pixels from there.
  backend->renderer_ = SDL_CreateSoftwareRenderer(backend->target_);
  backend->software_ = true;
  if (!backend->renderer_ || !backend->startDrawing()) return nullptr;
  return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::createWindowed(const WindowOptions& options,
                                                       std::string& error) {
  // The mouse is one touch and fingers are touches: SDL must not fake one from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads the batching hint when a renderer is made and the scale quality when a texture is
  // made, so both are set before either exists.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = sdlError("no display");
    return nullptr;
  }
  // Set only after success, so that the destructor's quit matches an init that took place.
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
  // A manual clock does not follow real time, so waiting for the display would only slow its
  // frames down.
  const bool vsync = options.vsync && !options.manualClock;
  const Uint32 present = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | present);
  // No accelerated renderer is not yet a failure; the software one is tried with the same vsync
  // request.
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
  // If the renderer's info cannot be read, it is taken not to wait and the clock sets the pace.
  // Without vsync in the options neither one does.
  backend->paceByClock_ = vsync && !waitsForDisplay;
  backend->manualClock_ = options.manualClock;
  // Typed text is wanted only while a text entry asks for it (an on-screen keyboard would
  // otherwise cover the game).
  SDL_StopTextInput();
  if (!backend->startDrawing()) {
    error = sdlError("cannot start the font renderer");
    return nullptr;
  }
  return backend;
}

// Needs renderer_, target_ and software_ settled, since they are handed on here. The texture table
// comes first because the painter is given a reference to it. The font library is the one step
// that can make this return false.
bool SdlBackend::startDrawing() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) return false;
  textures_ = std::make_unique<SdlTextureTable>(renderer_, target_);
  painter_ = std::make_unique<SdlQuadPainter>(renderer_, *textures_, software_, target_ != nullptr);
  return true;
}

// Takes things down in reverse order of dependence: the painter before the textures it refers to,
// and the renderer before the surface or window it draws to. The checks let it run on a half-built
// backend.
SdlBackend::~SdlBackend() {
  gamepads_.reset();
  painter_.reset();
  textures_.reset();  // before the renderer and the font library go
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
  // SDL allocates this string and the caller must free it; it is copied first. Null gives an empty
  // folder name, and SDL_free accepts null.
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

TextureId SdlBackend::loadTexture(const std::string& path, Size& size, std::string& error) {
  return textures_->load(path, size, error);
}

TextureId SdlBackend::loadTextureFromMemory(const unsigned char* data, size_t length, Size& size,
                                            std::string& error) {
  return textures_->loadFromMemory(data, length, size, error);
}

bool SdlBackend::hasAlpha(TextureId id) const {
  return textures_->hasAlpha(id);
}

bool SdlBackend::decodePixels(const std::string& path, std::vector<uint32_t>& rgba, int& width,
                              int& height, std::string& error) {
  return SdlTextureTable::decodePixels(path, rgba, width, height, error);
}

bool SdlBackend::texturePixels(TextureId id, std::vector<uint32_t>& rgba, int& width, int& height,
                               std::string& error) {
  return textures_->pixels(id, rgba, width, height, error);
}

TextureId SdlBackend::createTexture(const uint32_t* rgba, int width, int height) {
  return textures_->create(rgba, width, height);
}

TextureId SdlBackend::renderText(const std::string& fontPath, int pointSize,
                                 const std::string& text, Size& size, std::string& error) {
  return textures_->renderText(fontPath, pointSize, text, size, error);
}

void SdlBackend::destroyTexture(TextureId id) {
  textures_->destroy(id);
}

void SdlBackend::recreateTextures() {
  textures_->recreate();
}

// --- drawing ----------------------------------------------------------------------------

void SdlBackend::drawQueue(const RenderQueue& queue, Color4B clear) {
  // The view in pixels: window points scale to the output's pixels on each axis.
  const Size out = drawableSize();
  const Size window = windowSize();
  // Without a usable view or window size the view is the whole output, which also avoids dividing
  // by zero below.
  const bool whole =
      view_.size.width <= 0 || view_.size.height <= 0 || window.width <= 0 || window.height <= 0;
  // A 1280-point window with 2560 output pixels gives px = 2, so a view at x = 160, 960 points
  // wide, lands at pixel 320 and is 1920 wide.
  const float px = whole ? 1 : out.width / window.width;
  const float py = whole ? 1 : out.height / window.height;
  const Rect view = whole ? Rect(0, 0, out.width, out.height)
                          : Rect(view_.origin.x * px, view_.origin.y * py, view_.size.width * px,
                                 view_.size.height * py);
  painter_->draw(queue, clear, design_, view);
}

void SdlBackend::render(const RenderQueue& queue, Color4B clear) {
  drawQueue(queue, clear);
  if (window_) {
    // Kept so that saveWindowFrame() can draw the frame again; offscreen, the surface still holds
    // it.
    lastQueue_ = queue;
    lastClear_ = clear;
  }
  // The wait comes after drawing and before presenting, so the time spent drawing counts towards
  // the frame's interval.
  if (paceByClock_) waitForNextFrame();
  SDL_RenderPresent(renderer_);
  // This also moves manual time on by one frame.
  ++presented_;
}

// Sleeps until the frame is due. If it is due at 10.000 s and the time is 9.990, it sleeps about
// 10 ms and sets the next one to about 10.017; if the time is already 10.050, the next is due at
// about 10.067. Runs only with paceByClock_, which excludes manual time, so the clock it reads
// really advances.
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
  // Offscreen frames need no redrawing: target_ keeps its pixels after the present.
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
  // Uses the design size and view as they are now, which may differ from those the frame was first
  // drawn with.
  drawQueue(lastQueue_, lastClear_);
  // Stops at the first step that fails, and the error is fetched before the surface is freed.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) == 0 &&
            IMG_SavePNG(shot, pngPath.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

// Works offscreen only, and returns false for a windowed backend or a point outside the surface,
// leaving `out` as it was.
bool SdlBackend::readPixel(int x, int y, Color4B& out) const {
  if (!target_ || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return false;
  // The pitch is in bytes, so the row is found with a byte pointer and only then indexed by pixel.
  const auto* row = static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], target_->format, &out.r, &out.g, &out.b,
              &out.a);
  return true;
}

// --- window, events, time ---------------------------------------------------------------

void SdlBackend::setView(Size design, Rect window) {
  // Takes effect at the next drawQueue(), which does the conversion from window points to pixels.
  design_ = design;
  view_ = window;
}

Size SdlBackend::windowSize() const {
  if (!window_) {
    // Offscreen points are derived from pixels: a surface 1600 wide at 2 pixels per point reports
    // 800.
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
  // Asks the renderer, not the window, because a high-density output has more pixels than the
  // window has points.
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
  // SDL's desktop fullscreen flag includes the plain fullscreen bit, so either mode counts as full
  // here.
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Hands out one event per call. A raw SDL event can yield several, from the gamepads and from the
// translator, so they queue in pending_, gamepad events first, and SDL is polled again only once
// that queue is empty.
bool SdlBackend::pollEvent(InputEvent& event) {
  // With neither a window nor gamepads, SDL's event queue is left alone.
  if (!window_ && !gamepads_) return false;
  SDL_Event raw;
  std::vector<InputEvent> pads;
  while (pending_.empty() && SDL_PollEvent(&raw)) {
    if (gamepads_) {
      gamepads_->translate(raw, pads);
      pending_.insert(pending_.end(), pads.begin(), pads.end());
      pads.clear();
    }
    // `event` serves as scratch space here; the caller's result is set from the front of the queue
    // below.
    if (!translator_.translate(raw, windowSize(), event)) continue;
    // A device reset loses the textures' contents, so they are made again before the caller gets
    // to see the event.
    if (event.type == InputEvent::Type::ContextLost && raw.type == SDL_RENDER_DEVICE_RESET)
      recreateTextures();
    pending_.push_back(event);
  }
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

// Calling it again does nothing. The gamepads are stored only after they have started, so a failed
// try leaves none behind and can be repeated.
bool SdlBackend::enableGamepads(std::string& error) {
  if (gamepads_) return true;
  auto pads = std::make_unique<SdlGamepads>();
  if (!pads->start(error)) return false;
  pads->setRumbleEnabled(rumbleEnabled_);
  gamepads_ = std::move(pads);
  return true;
}

void SdlBackend::setRumbleEnabled(bool on) {
  // Remembered even without gamepads, so that enableGamepads() can apply it later.
  rumbleEnabled_ = on;
  if (gamepads_) gamepads_->setRumbleEnabled(on);
}

void SdlBackend::rumble(float strength, float seconds) {
  if (gamepads_) gamepads_->rumble(strength, seconds);
}

bool SdlBackend::setWindowIcon(const std::string& picturePath, std::string& error) {
  // Having no window counts as success, and the picture is not even read.
  if (!window_) return true;
  SDL_Surface* icon = PictureDecoder::load(picturePath, error);
  if (!icon) return false;
  SDL_SetWindowIcon(window_, icon);
  // SDL makes its own copy of the icon, so the surface can go at once.
  SDL_FreeSurface(icon);
  return true;
}

// Real waits are cut to whole milliseconds, so 0.0167 s sleeps for 16 ms.
void SdlBackend::waitSeconds([[maybe_unused]] double seconds) {
  // Offscreen time is manual: there is nothing to wait for. A browser must never be blocked:
  // it calls the loop only while the page is shown.
#ifndef __EMSCRIPTEN__
  if (window_ && !manualClock_ && seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
#endif
}

// Under manual time, 120 presented frames read as 2 seconds, and the value stands still between
// presents. Otherwise only differences between readings mean something, as SDL's counter has no
// fixed starting point.
double SdlBackend::monotonicSeconds() {
  // Offscreen: manual time, one frame interval per presented frame, so runs are repeatable.
  if (!window_ || manualClock_) return static_cast<double>(presented_) * kFrameSeconds;
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
