#include "TestApplication.h"

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"

TestApplication::TestApplication(std::unique_ptr<engine::Engine> engine,
                                 std::function<void(engine::Engine&)> launch)
    : Application(std::move(engine)), launch_(std::move(launch)) {}

bool TestApplication::applicationDidFinishLaunching() {
  if (launch_) launch_(engine());
  return true;
}

void TestApplication::applicationDidEnterBackground() {
  engine().stopLoop();
  engine().audio().pauseMusic();
}

void TestApplication::applicationWillEnterForeground() {
  engine().startLoop();
  engine().audio().resumeMusic();
}
