#pragma once
// The application object the engine drives. Exactly one exists; constructing it registers it
// as the process-wide instance. It owns the engine. Destroying it releases the screens first
// (while every service still works), then the process-wide objects registered with
// onShutdown (last registered first), then the engine.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Engine;

class Application {
 public:
  explicit Application(std::unique_ptr<Engine> engine);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* instance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  Engine& engine() { return *engine_; }
  // Runs the finished-launching hook (once).
  bool run();
  // Process-wide objects created on first use register their teardown here, so that they end
  // with the application (one per test process run, one per process in the game).
  void onShutdown(std::function<void()> fn) { shutdown_.push_back(std::move(fn)); }

 private:
  std::unique_ptr<Engine> engine_;
  std::vector<std::function<void()>> shutdown_;
  bool launched_ = false;
};

}  // namespace engine
