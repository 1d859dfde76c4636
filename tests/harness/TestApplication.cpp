/*
 * Replaces the game's launch step with a hook given by the test.
 */
#include "TestApplication.h"

#include "engine/core/Engine.h"

TestApplication::TestApplication(std::unique_ptr<engine::Engine> engine,
                                 std::function<void(engine::Engine&)> launch)
    : GameApplication(std::move(engine)), launch_(std::move(launch)) {}

bool TestApplication::applicationDidFinishLaunching() {
  // The view comes first, so the hook can already build screens in design coordinates.
  setUpView(engine());
  if (launch_) launch_(engine());
  return true;
}
