#include "host/WebShell.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/NativeHooks.h"
#include "engine/backend/MixerAudio.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/SilentAudio.h"
#include "host/BrowserAudio.h"
#include "host/DrawingDensity.h"
#include "host/WebScoreTransport.h"

// The page's side (web/korvath.js, web/pre.js).
EM_JS(void, pageStarted, (void* page), { Module.korvathStarted(page); });
EM_JS(void, pageEnded, (), { Module.korvathEnded(); });
EM_JS(void, pageFailed, (const char* why), { Module.korvathFailed(UTF8ToString(why)); });
// A tab that has handed the game to another one keeps its saves to itself.
EM_JS(void, persistStore, (), {
  if (!Module.korvathMayWrite || Module.korvathMayWrite()) Module.korvathPersist();
});
EM_JS(void, pageVibrate, (int milliseconds), { Module.korvathVibrate(milliseconds); });
EM_JS(void, pageKeepAwake, (bool on), { Module.korvathKeepAwake(on); });
// Hands the page `count` boxes of four floats (x, y from the window's top-left, width, height).
EM_JS(void, pageTouchAreas, (const float* boxes, int count), {
  var areas = [];
  for (var i = 0; i < count; ++i)
    areas.push(Array.from(HEAPF32.subarray((boxes >> 2) + 4 * i, (boxes >> 2) + 4 * i + 4)));
  Module.korvathTouchAreasSeen(areas);
});
// The safe area's insets in CSS px: left, top, right, bottom.
EM_JS(void, pageInsets, (double* out), {
  var insets = Module.korvathInsets();
  for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = insets[i];
});
EM_JS(void, pageSay, (const char* text), { Module.korvathSay(UTF8ToString(text)); });
EM_JS(bool, pageWantsLessMotion, (), { return Module.korvathWantsLessMotion(); });

namespace {

constexpr const char* kResources = "/Resources";  // packed into the download
constexpr const char* kData = "/data";            // kept in IndexedDB by web/pre.js
constexpr const char* kCanvas = "#canvas";
// However dense the screen, the drawing buffer stays within twice the design size: a 3x
// phone would otherwise pay for pixels nobody can see. Late frames take it lower still.
constexpr double kMostPixelsWide = 1920;
constexpr double kMostPixelsHigh = 1280;

// What the browser's loop works on; it owns the application for the life of the page.
struct Page {
  std::unique_ptr<engine::Application> app;
  engine::SdlBackend* window = nullptr;  // owned by the engine
  DrawingDensity density;
};

// The canvas's size on the page in CSS pixels.
engine::Size canvasCss() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  if (cssWidth < 1 || cssHeight < 1) return {960, 640};
  return {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
}

// The canvas's drawing buffer: CSS pixels times the density that `density` holds now, after
// it has been told the screen's own within the cap.
void canvasPixels(DrawingDensity& density, int& width, int& height) {
  const engine::Size css = canvasCss();
  density.setHighest(std::min({emscripten_get_device_pixel_ratio(), kMostPixelsWide / css.width,
                               kMostPixelsHigh / css.height}));
  width = std::max(1, static_cast<int>(std::lround(css.width * density.density())));
  height = std::max(1, static_cast<int>(std::lround(css.height * density.density())));
}

// The safe area's insets in the window's points (the canvas's buffer pixels).
engine::Insets safeInsets(double density) {
  double css[4] = {0, 0, 0, 0};
  pageInsets(css);
  const auto points = [density](double v) { return static_cast<float>(v * density); };
  return {points(css[0]), points(css[1]), points(css[2]), points(css[3])};
}

// The canvas's buffer to its size on the page and its density, and the game into the safe
// area on it. Only the buffer changes: the canvas keeps its place and size on the page, and the
// next frame is drawn into the new buffer before the browser shows it.
void fitToPage(Page& page) {
  int width = 0, height = 0;
  canvasPixels(page.density, width, height);
  page.window->resizeWindow(width, height);
  page.app->engine().setSafeInsets(safeInsets(page.density.density()));
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
  fitToPage(*static_cast<Page*>(data));
  return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* change, void* data) {
  engine::Engine& engine = static_cast<Page*>(data)->app->engine();
  engine::InputEvent event;
  if (change->hidden) {
    // A hidden page may never be shown again (the tab is closed, the phone reclaims it).
    engine.store().flush();
    event.type = engine::InputEvent::Type::EnterBackground;
    engine.handleEvent(event);
  } else {
    event.type = engine::InputEvent::Type::EnterForeground;
    engine.handleEvent(event);
    // Back from another tab or app: a run that was under way waits on its pause menu.
    event.type = engine::InputEvent::Type::FocusLost;
    engine.queueEvent(event);
  }
  return EM_FALSE;
}

// Stops the loop, lets go of the page's events, keeps what the game saved and releases it.
void endPage(Page* page) {
  emscripten_cancel_main_loop();
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  std::unique_ptr<Page> ended(page);
  ended->app->engine().store().flush();
}

void turn(void* data) {
  auto* page = static_cast<Page*>(data);
  engine::Engine& engine = page->app->engine();
  // Frames that run late draw into a smaller buffer from this frame on (DrawingDensity); a
  // game in the background draws nothing, so its frames say nothing about the buffer.
  if (engine.loopRunning() && page->density.frame(emscripten_get_now() / 1000)) fitToPage(*page);
  if (engine.loopOnce()) return;
  // The game ended itself (Back on the home screen): let the page offer a new start instead
  // of a frozen picture.
  endPage(page);
  pageEnded();
}

// The page's side of the host calls (HostActivity).
void answer(const engine::HostBridge::Call& call) {
  if (call.method == "vibrate")
    pageVibrate(std::atoi(call.argument.c_str()));
  else if (call.method == "keepScreenOn")
    pageKeepAwake(call.argument == "on");
}

}  // namespace

// The browser's back gesture (web/korvath.js): a running run pauses, elsewhere it is Back.
extern "C" EMSCRIPTEN_KEEPALIVE void korvath_back() {
  if (engine::Application* app = engine::Application::instance()) app->engine().queueBackGesture();
}

// The phone was turned upright: the page covers the game with its notice, so a running run
// waits on its pause menu.
extern "C" EMSCRIPTEN_KEEPALIVE void korvath_interrupt() {
  if (engine::Application* app = engine::Application::instance()) {
    engine::InputEvent lost;
    lost.type = engine::InputEvent::Type::FocusLost;
    app->engine().queueEvent(lost);
  }
}

// The page's own text field (web/korvath.js) was filled in.
extern "C" EMSCRIPTEN_KEEPALIVE void korvath_text_entered(const char* text) {
  if (engine::Application* app = engine::Application::instance()) {
    engine::InputEvent entered;
    entered.type = engine::InputEvent::Type::TextSet;
    entered.setText(text ? text : "");
    app->engine().handleEvent(entered);
  }
}

// Where a finger can press on the running screen, in the window's points (the canvas's buffer
// pixels): for the page to check that every button is a finger's width on its screen.
extern "C" EMSCRIPTEN_KEEPALIVE void korvath_touch_areas() {
  std::vector<float> boxes;
  if (engine::Application* app = engine::Application::instance()) {
    engine::Engine& e = app->engine();
    for (const engine::Rect& area : e.touchAreas()) {
      const engine::Vec2 topLeft =
          e.designToWindow({area.origin.x, area.origin.y + area.size.height});
      const engine::Vec2 bottomRight =
          e.designToWindow({area.origin.x + area.size.width, area.origin.y});
      boxes.insert(boxes.end(),
                   {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
    }
  }
  pageTouchAreas(boxes.data(), static_cast<int>(boxes.size() / 4));
}

// Another tab takes the game over: this one saves, stops and lets go of `page` (the handle
// pageStarted gave the page) before the other one reads the save.
extern "C" EMSCRIPTEN_KEEPALIVE void korvath_stop(void* page) {
  if (page) endPage(static_cast<Page*>(page));
}

int WebShell::run() {
  if (nativeOnLoad(nullptr) != kNativeInterfaceVersion) return 1;
  NativeHost host;
  host.config.resourceDir = kResources;
  host.config.dataDir = kData;
  host.config.afterStoreFlush = persistStore;
  host.config.showNotice = [](const std::string& text) { pageSay(text.c_str()); };
  // Every run is recorded and sent to the page's own origin (the service there, if any).
  host.scores = std::make_unique<WebScoreTransport>();
  host.config.prefersReducedMotion = pageWantsLessMotion();

  auto page = std::make_unique<Page>();
  engine::WindowOptions options;
  canvasPixels(page->density, options.width, options.height);
  options.resizable = false;    // the page sizes the canvas
  options.highDensity = false;  // and chooses its density (canvasPixels)
  options.vsync = false;        // animation frames pace the loop
  std::string error;
  auto window = engine::SdlBackend::createWindowed(options, error);
  if (!window) {
    pageFailed(error.c_str());
    return 1;
  }
  std::string padError;
  const bool pads = window->enableGamepads(padError);
  page->window = window.get();
  const engine::Size drawable = window->drawableSize();
  std::string audioError;
  host.audio = engine::MixerAudio::open(host.config.resourceDir, audioError);
  if (!host.audio) host.audio = std::make_unique<engine::SilentAudio>();
  host.audio = std::make_unique<BrowserAudio>(std::move(host.audio));
  host.backend = std::move(window);

  page->app = nativeStart(static_cast<int>(drawable.width), static_cast<int>(drawable.height),
                          std::move(host));
  if (!page->app) return 1;
  page->app->engine().setSafeInsets(safeInsets(page->density.density()));
  page->app->engine().host().setHandler(answer);
  engine::Log& log = page->app->engine().log();
  if (!audioError.empty()) log.info(audioError + "; playing without sound");
  if (!pads) log.info(padError + "; playing without pads");

  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page.get(), EM_FALSE, onResize);
  emscripten_set_visibilitychange_callback(page.get(), EM_FALSE, onVisibility);
  pageStarted(page.get());
  // From here on the browser's loop owns the page; turn() releases it when the game ends.
  emscripten_set_main_loop_arg(turn, page.release(), 0, EM_FALSE);
  return 0;
}
