/*
 * Builds the engine and application on the first start, and tells later starts apart by the live
 * application instance.
 */
#include "app/NativeHooks.h"

#include "app/GameApplication.h"
#include "engine/core/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

int nativeOnLoad(void* vm) {
  // A library re-loaded into a running engine (never on the desktop) refreshes the handle.
  if (engine::Application* app = engine::Application::instance())
    app->engine().host().setVmHandle(vm);
  return kNativeInterfaceVersion;
}

std::unique_ptr<engine::Application> nativeStart(int width, int height, NativeHost host) {
  // The new host goes unused here, backend and audio included; the shell goes on with the
  // application it already holds.
  if (engine::Application* app = engine::Application::instance()) {
    app->engine().reloadGraphics();
    return nullptr;
  }
  auto engine = std::make_unique<engine::Engine>(std::move(host.backend), std::move(host.audio),
                                                 std::move(host.config));
  engine->host().setVmHandle(host.vm);
  // Seed and beforeLaunch must come before run(), which opens the first screen, or numbers drawn
  // there would not follow the given seed.
  if (host.seed) engine->random().seed(*host.seed);
  if (host.beforeLaunch) host.beforeLaunch(*engine);
  engine->log().debug("drawing surface " + std::to_string(width) + " x " + std::to_string(height));
  auto app = std::make_unique<GameApplication>(std::move(engine), std::move(host.firstScreen),
                                               std::move(host.scores));
  app->run();
  return app;
}
