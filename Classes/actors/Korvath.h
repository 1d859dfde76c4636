#pragma once
// The player's character: body animation, staff, cloud, particle trail and magnet picture,
// its motion (run, rise, fall, hover under the ceiling), its hit box, and the three timed
// powers (staff skill, transformation, magnet). The run scene drives its per-frame step; the
// hero never schedules it itself.

#include <string>

#include "engine/core/ParticleEmitter.h"
#include "engine/core/Sprite.h"

class Korvath : public engine::Sprite {
 public:
  // motionState values.
  static constexpr int kRunning = 1;
  static constexpr int kRising = 2;
  static constexpr int kFalling = 3;
  static constexpr int kDead = 4;
  // magnetState values.
  static constexpr int kNoMagnet = 1;
  static constexpr int kMagnetOn = 2;

  static constexpr float kGround = 138;
  static constexpr float kCeiling = 560;
  // Flight, in px/s and px/s²: every change of direction starts from rest; rising gains speed
  // up to the top rise speed, falling up to the top fall speed (downward, so negative).
  static constexpr float kRiseAcceleration = 800;
  static constexpr float kMaxRiseSpeed = 400;
  static constexpr float kFallAcceleration = 400;
  static constexpr float kMaxFallSpeed = -500;

  static engine::RefPtr<Korvath> create();
  bool init() override;
  // Rise, fall, landing, the transformation clock, then the move.
  void update(float dt) override;

  void setState(const std::string& name);
  void run();
  // Starts the rise (the jump button is held).
  void jump();
  // Starts the fall.
  void down();
  void attack();
  // Ends the transformation.
  void free();
  void die();
  void blink();
  // Starts the transformation.
  void xayda();
  // Starts the staff.
  void skillGayUse();
  // Ends the staff.
  void skillGayComplete();
  // Gives the hero the magnet.
  void heroAddonNamCham();
  // Takes the magnet away.
  void heroAddonRemove();
  bool isOverMe(engine::Vec2 point) const;
  bool isOverMe(engine::Vec2 point, engine::Size size) const;

  engine::RefPtr<engine::Sprite> cloud;
  engine::RefPtr<engine::Sprite> staff;
  engine::RefPtr<engine::Sprite> body;
  engine::RefPtr<engine::ParticleEmitter> trail;
  engine::RefPtr<engine::Sprite> magnet;
  std::string document;
  std::string sheet;
  engine::Size hitSize;
  float speed = 0;
  float verticalSpeed = 0;
  float riseAcceleration = 0;
  float airTime = 0;
  int touchDamage = 0;
  int motionState = 0;
  bool staffActive = false;
  bool transformed = false;
  float transformTimeLeft = 0;
  float speedBeforeTransform = 0;
  int magnetState = 0;

 protected:
  Korvath() = default;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  engine::RefPtr<engine::Sprite> addObjectSprite(const char* sprite, engine::Vec2 at);
  void setTrail(const char* plist, engine::Vec2 at);
};
