#include "app/GameApplication.h"

#include "app/ScreenDirectory.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/KeyChoice.h"
#include "services/ScreenShape.h"

namespace {

// A finger wants about 48 CSS px: on a phone 390 px high with a 21 px home bar, the 640 design
// pixels get 369 of them, so 48 px are 83 design pixels; the rest is room.
constexpr engine::Size kLeastTouchArea{88, 88};

}  // namespace

GameApplication::GameApplication(std::unique_ptr<engine::Engine> engine, std::string firstScreen,
                                 std::unique_ptr<ScoreTransport> scores)
    : Application(std::move(engine)),
      firstScreen_(std::move(firstScreen)),
      transport_(std::move(scores)) {}

void GameApplication::setUpView(engine::Engine& engine) {
  // Stretched over the safe area unless the player keeps the proportions (ScreenShape).
  engine.setDesignSize({960, 640});
  ScreenShape::apply();
  engine.setMinimumTouchSize(kLeastTouchArea);
  // The player's own keys, before the first key is read.
  KeyChoice::apply();
}

bool GameApplication::applicationDidFinishLaunching() {
  engine::Engine& e = engine();
  setUpView(e);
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
