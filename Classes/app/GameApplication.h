#pragma once
// The game's application object: sets up the view and opens the first screen when the engine
// starts it, and stops or restarts the loop and the music when the app leaves or returns to
// the foreground. Given a way to the score service, it records and sends every run from the
// first screen on (ScoreClient).

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "scores/ScoreClient.h"

class GameApplication : public engine::Application {
 public:
  // `firstScreen` names the screen to open first (ScreenDirectory); empty: the default one.
  // `scores` may be empty.
  explicit GameApplication(std::unique_ptr<engine::Engine> engine, std::string firstScreen = {},
                           std::unique_ptr<ScoreTransport> scores = {});

  bool applicationDidFinishLaunching() override;
  // The design area, the saved screen shape, the least touch area of a button and the player's
  // own keys.
  static void setUpView(engine::Engine& engine);
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  std::string firstScreen_;
  std::unique_ptr<ScoreTransport> transport_;
  std::unique_ptr<ScoreClient> scores_;
};
