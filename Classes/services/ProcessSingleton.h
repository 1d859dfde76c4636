#pragma once
// Storage of the game's process-wide services (GameSound, Global, ShopHelper): made on first
// use, released when the application shuts down, so a restarted application starts afresh.

#include "engine/core/Application.h"
#include "engine/core/Ref.h"

template <class T>
class ProcessSingleton {
 public:
  static T* get() {
    if (!instance_) {
      instance_ = engine::makeRef<T>();
      if (auto* app = engine::Application::instance()) app->onShutdown([] { instance_ = nullptr; });
    }
    return instance_.get();
  }

 private:
  static inline engine::RefPtr<T> instance_;
};
