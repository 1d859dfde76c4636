/*
 * Keeps the application reachable through instance() while it lives, and launches and tears it
 * down in a fixed order.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

// The process-wide application object (the one the host made).
Application* gInstance = nullptr;

}  // namespace

Application::Application(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {
  gInstance = this;
}

Application::~Application() {
  // The engine object is freed last, so the teardown functions can still use engine() and
  // instance().
  if (engine_) engine_->shutdown();
  for (auto fn = shutdown_.rbegin(); fn != shutdown_.rend(); ++fn) (*fn)();
  shutdown_.clear();
  if (gInstance == this) gInstance = nullptr;
  engine_.reset();
}

Application* Application::instance() {
  return gInstance;
}

bool Application::run() {
  if (launched_) return true;
  // Set before the hook, so a later or nested call returns true without launching again.
  launched_ = true;
  return applicationDidFinishLaunching();
}

}  // namespace engine
