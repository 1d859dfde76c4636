#pragma once
// The application object of a test: the game's own application (so leaving and coming back
// run the game's real hooks), except that launching runs the test's own set-up instead of
// opening the first screen (after the game's own view set-up).

#include <functional>
#include <memory>

#include "app/GameApplication.h"

class TestApplication : public GameApplication {
 public:
  TestApplication(std::unique_ptr<engine::Engine> engine,
                  std::function<void(engine::Engine&)> launch);
  bool applicationDidFinishLaunching() override;

 private:
  std::function<void(engine::Engine&)> launch_;
};
