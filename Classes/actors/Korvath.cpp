/*
 * Drives the hero through a motion state: run(), jump() and down() switch it, and update() turns
 * it into vertical speed, lands him and moves him. The timed powers run beside it and share `body`
 * and `hitSize`. An attack and a transformation both end in free(), while the staff and the magnet
 * end through scheduler timers, which survive stopAllActions(). init() must come first, because
 * the other methods use the sprites and trail it creates without checking them.
 */
#include "actors/Korvath.h"

#include "actors/HitBox.h"
#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/SpriteDocumentCache.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/GentleFlashes.h"

using engine::Act;
using engine::Size;
using engine::Vec2;

namespace {

constexpr Size kNormalHitSize{60, 60};
constexpr Size kStaffHitSize{160, 100};
constexpr Size kTransformedHitSize{320, 200};
constexpr Vec2 kTrailOffset{-10, -6};
constexpr Vec2 kTransformedTrailOffset{10, -10};
constexpr float kTransformSeconds = 12;
constexpr float kSlowDownSeconds = 4;
constexpr float kSlowDownPerSecond = 60;
constexpr float kStaffSeconds = 0.5f;
constexpr float kMagnetSeconds = 5;
constexpr float kAttackSeconds = 0.3f;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kAttackTint{255, 100, 100};
constexpr uint8_t kHidden = 0;
constexpr uint8_t kShown = 255;
// Keys of the hero's scheduler timers.
constexpr const char* kStaffTimer = "skill-gay";
constexpr const char* kMagnetTimer = "magnet";

engine::SpriteDocumentCache& documents() {
  return engine::Engine::get().documents();
}

}  // namespace

engine::RefPtr<Korvath> Korvath::create() {
  return engine::makeRef<Korvath>();
}

engine::RefPtr<engine::Sprite> Korvath::addObjectSprite(const char* sprite, Vec2 at) {
  auto made = documents().createSprite(document, sheet, sprite);
  made->setPosition(at);
  addChild(made);
  return made;
}

void Korvath::setTrail(const char* plist, Vec2 at) {
  // The old emitter is still a child, so it has to be detached before the pointer is replaced, or
  // both trails would stay on the hero.
  if (trail) trail->removeFromParent();
  trail = engine::ParticleEmitter::create(plist);
  trail->setParticlesInWorld(true);
  trail->setPosition(at);
  addChild(trail, -1);
}

bool Korvath::init() {
  if (!Sprite::init()) return false;
  // `document` and `sheet` come before the sprites, since addObjectSprite() reads both.
  document = assets::kHeroPshs;
  sheet = assets::sheet::kObject;
  cloud = addObjectSprite(assets::sprite::kCloud1, {-40, -35});
  documents().playAnimation(cloud.get(), document, assets::anim::kCloud);
  cloud->setOpacity(kHidden);
  staff = addObjectSprite(assets::sprite::kGay1, {15, 25});
  documents().playAnimation(staff.get(), document, assets::anim::kSkillGay);
  staff->setOpacity(kHidden);
  body = addObjectSprite(assets::sprite::kStart1, {0, 0});
  setTrail(assets::kHeroEffectPlist, kTrailOffset);
  hitSize = kNormalHitSize;
  speed = 400;
  verticalSpeed = 0;
  riseAcceleration = kRiseAcceleration;
  airTime = 0;
  touchDamage = 1;
  staffActive = false;
  transformed = false;
  magnetState = kNoMagnet;
  motionState = kRunning;
  documents().playAnimation(body.get(), document, assets::anim::kHeroIdle);
  return true;
}

void Korvath::setState(const std::string& name) {
  // Keeps the death animation in place when a delayed free() from an earlier attack arrives after
  // death.
  if (motionState == kDead) return;
  documents().playAnimation(body.get(), document, name);
}

void Korvath::run() {
  airTime = 0;
  verticalSpeed = 0;
  motionState = kRunning;
  body->setRotation(0);
  // Landing while transformed resets the motion but keeps the transformed animation; jump() does
  // the same.
  if (transformed) return;
  setState(assets::anim::kHeroRun);
  cloud->setOpacity(kHidden);
}

void Korvath::jump() {
  airTime = 0;
  verticalSpeed = 0;
  motionState = kRising;
  if (transformed) return;
  setState(assets::anim::kHeroFly);
  cloud->setOpacity(kShown);
}

void Korvath::down() {
  // verticalSpeed needs no reset here: above the ground, the first falling step computes it afresh
  // from airTime, so a rise at 400 px/s turns into a fall at once.
  airTime = 0;
  motionState = kFalling;
}

void Korvath::attack() {
  if (transformed) return;
  body->setColor(kAttackTint);
  // The delayed free() ends the attack pose and tint. It would end a transformation too, which is
  // why xayda() stops the hero's actions first.
  runAction(Act::sequence({Act::delay(kAttackSeconds), Act::callback([this] { free(); })}));
  setState(motionState == kRunning ? assets::anim::kHerorunAttack : assets::anim::kHeroAttack);
}

void Korvath::free() {
  body->setColor(kWhite);
  // Reads the motion as it is now, not as it was when the attack began, so a hero who landed in
  // between goes back to running.
  if (motionState == kRunning) {
    cloud->setOpacity(kHidden);
    setState(assets::anim::kHeroRun);
  } else {
    cloud->setOpacity(kShown);
    setState(assets::anim::kHeroFly);
  }
  if (!transformed) return;
  transformed = false;
  setTrail(assets::kHeroEffectPlist, kTrailOffset);
  hitSize = kNormalHitSize;
}

void Korvath::die() {
  trail->setVisible(false);
  // Must come before motionState becomes kDead, because setState() ignores a dead hero.
  setState(assets::anim::kHeroDie);
  runAction(Act::moveTo(0.5f, {x(), 148}));
  motionState = kDead;
}

void Korvath::blink() {
  runAction(GentleFlashes::blink(3, 6));
}

void Korvath::xayda() {
  // A second call would save the raised speed as the normal one and multiply it by 4 again.
  if (transformed) return;
  // Drops the pending free() of an attack, which would otherwise end the new form within 0.3 s;
  // the tint it would have cleared is reset on the next line.
  stopAllActions();
  body->setColor(kWhite);
  hitSize = kTransformedHitSize;
  transformTimeLeft = kTransformSeconds;
  documents().playAnimation(body.get(), document, assets::anim::kHeroXayda);
  // Saved before the boost as the floor for the slow-down in update(): at 400 the hero goes on at
  // 1600.
  speedBeforeTransform = speed;
  speed = 4 * speed;
  transformed = true;
  setTrail(assets::kXaydaEffectPlist, kTransformedTrailOffset);
  // Blinks through the last 3 s as a warning that the form is about to end.
  runAction(Act::sequence({Act::delay(9), Act::callback([this] { blink(); })}));
}

void Korvath::skillGayUse() {
  documents().playAnimation(staff.get(), document, assets::anim::kSkillGay);
  staffActive = true;
  staff->setOpacity(kShown);
  // A timer, not an action: stopping the hero's actions (the transformation) must not leave
  // the staff on for good.
  schedule(kStaffTimer, kStaffSeconds, [this](float) { skillGayComplete(); });
  auto flash = engine::Sprite::create(assets::kSkillgay1Png);
  flash->setPosition(20, 20);
  flash->setOpacity(kHidden);
  addChild(flash, -1);
  // The flash lasts 0.3 + 0.1 + 0.1 = 0.5 s, as long as the staff, and then removes itself.
  flash->runAction(
      Act::sequence({Act::fadeIn(0.3f), Act::delay(0.1f), Act::fadeOut(0.1f), Act::removeSelf()}));
  hitSize = kStaffHitSize;
}

void Korvath::skillGayComplete() {
  unschedule(kStaffTimer);
  staffActive = false;
  staff->setOpacity(kHidden);
  // A transformation begun during the staff's half second keeps its own, larger box.
  hitSize = transformed ? kTransformedHitSize : kNormalHitSize;
}

void Korvath::heroAddonNamCham() {
  // A magnet taken while one is on changes nothing, so the 5 s are not extended.
  if (magnetState == kMagnetOn) return;
  magnetState = kMagnetOn;
  magnet = engine::Sprite::create(assets::kNamchamPng);
  magnet->setPosition(40, 100);
  // A child of the body rather than of the hero, so it follows the body's own rotation and scale.
  body->addChild(magnet);
  magnet->runAction(Act::repeatForever(GentleFlashes::blink(0.2f, 1)));
  // A timer rather than an action on the hero, so that a transformation (which stops the
  // hero's actions) cannot leave the magnet on for the rest of the run.
  schedule(kMagnetTimer, kMagnetSeconds, [this](float) {
    unschedule(kMagnetTimer);
    heroAddonRemove();
  });
}

void Korvath::heroAddonRemove() {
  if (magnetState == kNoMagnet) return;
  magnetState = kNoMagnet;
  magnet->removeFromParent();
  magnet = nullptr;
}

bool Korvath::isOverMe(Vec2 point) const {
  return HitBox{position(), hitSize}.overlaps(point);
}

bool Korvath::isOverMe(Vec2 point, Size size) const {
  return HitBox{position(), hitSize}.overlaps(point, size);
}

void Korvath::update(float dt) {
  if (motionState == kRising) {
    // Above the ceiling the speed is zero but the state stays kRising, so the hero hovers until
    // down() or run() is called.
    if (y() > kCeiling) {
      verticalSpeed = 0;
    } else if (verticalSpeed < kMaxRiseSpeed) {
      airTime += dt;
      // Speed follows from the time in the air: 0.25 s gives 200 px/s, and 0.5 s reaches the top
      // rise speed of 400. The limit is tested before the step, so the last one can pass it
      // slightly.
      verticalSpeed = airTime * riseAcceleration;
    }
  } else if (motionState == kFalling) {
    if (y() < kGround) {
      verticalSpeed = 0;
      GameSound::sharedGameSound()->playEffectSound(assets::kStandMp3);
      // Switches to kRunning, so the landing sound plays once per fall.
      run();
    } else if (verticalSpeed > kMaxFallSpeed) {
      airTime += dt;
      // Falling gains 400 px/s each second, so the top fall speed of -500 is reached after 1.25 s.
      verticalSpeed = -airTime * kFallAcceleration;
    }
  }
  if (transformed) {
    // Only counts down; the form itself lasts until free() is called.
    transformTimeLeft -= dt;
    // During the last 4 s the speed drops by 60 px/s each second, about 240 in all, so 1600 ends
    // near 1360. The last test stops the drop at the speed saved in xayda().
    if (transformTimeLeft > 0 && transformTimeLeft < kSlowDownSeconds &&
        speed > speedBeforeTransform)
      speed -= kSlowDownPerSecond * dt;
  }
  // The limits above were tested on the position before this move, so the hero can pass the ground
  // or ceiling by one step.
  setPosition(x() + speed * dt, y() + verticalSpeed * dt);
}
