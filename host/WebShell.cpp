#include "host/WebShell.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/NativeHooks.h"
#include "engine/backend/MixerAudio.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/SilentAudio.h"
#include "host/BrowserAudio.h"

// The page's side (web/korvath.js, web/pre.js).
EM_JS(void, pageStarted, (), { Module.korvathStarted(); });
EM_JS(void, pageEnded, (), { Module.korvathEnded(); });
EM_JS(void, pageFailed, (const char* why), { Module.korvathFailed(UTF8ToString(why)); });
EM_JS(void, persistStore, (), { Module.korvathPersist(); });
EM_JS(void, pageSay, (const char* text), { Module.korvathSay(UTF8ToString(text)); });

namespace {

constexpr const char* kResources = "/Resources";  // packed into the download
constexpr const char* kData = "/data";            // kept in IndexedDB by web/pre.js
constexpr const char* kCanvas = "#canvas";
// However dense the screen, the drawing buffer stays within twice the design size: a 3x
// phone would otherwise pay for pixels nobody can see.
constexpr double kMostPixelsWide = 1920;
constexpr double kMostPixelsHigh = 1280;

// What the browser's loop works on; it owns the application for the life of the page.
struct Page {
  std::unique_ptr<engine::Application> app;
  engine::SdlBackend* window = nullptr;  // owned by the engine
};

// The canvas's drawing buffer for its size on the page: CSS pixels times the screen's density,
// within the cap.
void canvasPixels(int& width, int& height) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  if (cssWidth < 1 || cssHeight < 1) {
    cssWidth = 960;
    cssHeight = 640;
  }
  const double density = std::min({emscripten_get_device_pixel_ratio(), kMostPixelsWide / cssWidth,
                                   kMostPixelsHigh / cssHeight});
  width = std::max(1, static_cast<int>(std::lround(cssWidth * density)));
  height = std::max(1, static_cast<int>(std::lround(cssHeight * density)));
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* data) {
  int width = 0, height = 0;
  canvasPixels(width, height);
  static_cast<Page*>(data)->window->resizeWindow(width, height);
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

void turn(void* data) {
  auto* page = static_cast<Page*>(data);
  if (page->app->engine().loopOnce()) return;
  // The game ended itself (Back on the home screen): keep what it saved, then let the page
  // offer a new start instead of a frozen picture.
  emscripten_cancel_main_loop();
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  std::unique_ptr<Page> ended(page);
  ended->app->engine().store().flush();
  ended.reset();
  pageEnded();
}

}  // namespace

// The page's back gesture (web/korvath.js) is the device Back key.
extern "C" EMSCRIPTEN_KEEPALIVE void korvath_back() {
  if (engine::Application* app = engine::Application::instance()) {
    engine::InputEvent back;
    back.type = engine::InputEvent::Type::Back;
    app->engine().handleEvent(back);
  }
}

int WebShell::run() {
  if (nativeOnLoad(nullptr) != kNativeInterfaceVersion) return 1;
  NativeHost host;
  host.config.resourceDir = kResources;
  host.config.dataDir = kData;
  host.config.afterStoreFlush = persistStore;
  host.config.showNotice = [](const std::string& text) { pageSay(text.c_str()); };

  engine::WindowOptions options;
  canvasPixels(options.width, options.height);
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
  auto page = std::make_unique<Page>();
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
  engine::Log& log = page->app->engine().log();
  if (!audioError.empty()) log.info(audioError + "; playing without sound");
  if (!pads) log.info(padError + "; playing without pads");

  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, page.get(), EM_FALSE, onResize);
  emscripten_set_visibilitychange_callback(page.get(), EM_FALSE, onVisibility);
  pageStarted();
  // From here on the browser's loop owns the page; turn() releases it when the game ends.
  emscripten_set_main_loop_arg(turn, page.release(), 0, EM_FALSE);
  return 0;
}
