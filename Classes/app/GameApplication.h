#pragma once
// The game's application object: sets up the view and opens the first screen when the engine
// starts it, and stops or restarts the loop and the music when the app leaves or returns to
// the foreground.

#include <memory>
#include <string>

#include "engine/core/Application.h"

class GameApplication : public engine::Application {
 public:
  // `firstScreen` names the screen to open first (ScreenDirectory); empty: the default one.
  explicit GameApplication(std::unique_ptr<engine::Engine> engine, std::string firstScreen = {});

  bool applicationDidFinishLaunching() override;
  // The design area, the saved screen shape, the least touch area of a button and the player's
  // own keys.
  static void setUpView(engine::Engine& engine);
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

 private:
  std::string firstScreen_;
};
