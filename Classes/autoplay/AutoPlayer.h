#pragma once
// Self-play: a player made of code. After every step it looks at the running screen the way
// a player looks at the display (the run's public state: the hero, the enemies, the shots,
// the rocket, the buttons) and answers with the touches a player would make on the real
// buttons, sent through the engine's input queue: it starts runs, holds jump to fly out of
// the way of shots, rockets and blocks, fires at what is ahead, swings the staff when a hit
// cannot be dodged, plays the bonus card game, takes "try again" on game over and on stage
// select spends (or buys) the MP for the stage it was playing. The game does not know it is
// there; what it sends can be recorded like a player's input.

#include <cstdint>
#include <unordered_map>

#include "engine/core/Backend.h"

namespace engine {
class Engine;
class MenuItem;
}  // namespace engine
class HomeScene;
class LevelScene;
class OTTLayer;
class PauseMenu;
class SurviveScene;

class AutoPlayer {
 public:
  explicit AutoPlayer(engine::Engine& engine);
  // Plays after every step of the engine from now on.
  void attach();
  // Looks at the screen once and queues the touches for the next step.
  void act();

 private:
  // Something on the field that hurts on contact, as the hero will meet it.
  struct Threat {
    engine::Vec2 at;        // world position now
    engine::Vec2 velocity;  // world px/s, as seen over the last step
    engine::Size box;
    float weight;
  };
  void playRun(SurviveScene& run);
  void playOver(SurviveScene& run);
  void playStageSelect(LevelScene& select);
  void playHome(HomeScene& home);
  bool playBonus(OTTLayer& bonus);
  void playPause(PauseMenu& pause);
  // The height the hero should make for, from the threats and pickups ahead.
  float chooseHeight(SurviveScene& run, bool& cornered);
  void steer(SurviveScene& run, float height);
  void shoot(SurviveScene& run);
  engine::Vec2 velocityOf(const void* thing, engine::Vec2 at);

  // Touches: one finger taps (down now, up on the next step), another holds jump.
  void send(engine::InputEvent::Type type, int finger, engine::Vec2 at);
  void tap(engine::Vec2 at, int wait);
  // Taps the middle of a visible, enabled item; false when it cannot be touched.
  bool tapItem(const engine::MenuItem& item, int wait);
  void holdJump(bool on);

  engine::Engine& engine_;
  bool tapping_ = false;
  engine::Vec2 tapAt_;
  int wait_ = 0;  // steps before the next tap
  bool jumpHeld_ = false;
  engine::Vec2 jumpPad_;  // where the jump finger holds
  int wantedStage_ = 1;
  int overSteps_ = 0;     // steps since the result panel showed
  int choice_ = 0;        // the bonus game's last sign
  float rocketLine_ = 0;  // the rocket's height before it hops
  std::unordered_map<const void*, engine::Vec2> seen_;
  std::unordered_map<const void*, engine::Vec2> seenNow_;
};
