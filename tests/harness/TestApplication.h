#pragma once
// The application object of a test: launching runs the test's own set-up; leaving and coming
// back do what the game does (stop or start the loop, pause or resume the music).

#include <functional>
#include <memory>

#include "engine/core/Application.h"

class TestApplication : public engine::Application {
 public:
  TestApplication(std::unique_ptr<engine::Engine> engine,
                  std::function<void(engine::Engine&)> launch);
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  std::function<void(engine::Engine&)> launch_;
};
