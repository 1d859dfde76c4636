#include "app/GameApplication.h"

#include "app/ScreenDirectory.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

GameApplication::GameApplication(std::unique_ptr<engine::Engine> engine, std::string firstScreen,
                                 std::unique_ptr<ScoreTransport> scores)
    : Application(std::move(engine)),
      firstScreen_(std::move(firstScreen)),
      transport_(std::move(scores)) {}

bool GameApplication::applicationDidFinishLaunching() {
  engine::Engine& e = engine();
  // Exact fit: the 960 x 640 design area is stretched over the whole screen.
  e.setDesignSize({960, 640});
  e.setStatsShown(false);
  e.setFrameInterval(1.0f / 60);
  // Before the first screen, which may be a run to record.
  if (transport_) {
    scores_ = std::make_unique<ScoreClient>(e, std::move(transport_));
    scores_->attach();
  }
  const std::string name = firstScreen_.empty() ? ScreenDirectory::defaultScreen() : firstScreen_;
  if (auto scene = ScreenDirectory::open(name))
    e.runScene(scene);
  else
    e.log().error("first screen \"" + name + "\" could not be opened");
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine().stopLoop();
  engine().audio().pauseMusic();
}

void GameApplication::applicationWillEnterForeground() {
  engine().startLoop();
  engine().audio().resumeMusic();
}
