/*
 * Emits short-lived particles from a parsed configuration, moves them frame by frame and queues a
 * rectangle for each. create() builds the node through initWithFile(), and onEnter() schedules the
 * updates. update() first emits what is due, then steps the particles, erases the expired ones and
 * may take the node out of its parent. addParticle() turns start and end values into rates per
 * second, which stepParticle() applies. Positions are offsets from a birthplace, which is in world
 * space or at the node's own origin depending on inWorld_.
 */
#include "engine/core/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/ParsedFileCache.h"
#include "engine/core/Random.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/ResourceFile.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {

constexpr float kMinLife = 1e-3f;  // keeps the emission rate finite for a zero lifespan

float radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180.0f;
}

ColorF clamped(ColorF c) {
  return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
          std::clamp(c.a, 0.f, 1.f)};
}

// Clamps before scaling, so drift slightly outside 0 to 1 cannot wrap round in the cast; 0.5 gives
// 127.5, which rounds to 128.
uint8_t byte(float unit) {
  return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.f, 1.f) * 255));
}

}  // namespace

RefPtr<ParticleEmitter> ParticleEmitter::create(const std::string& plistFile) {
  auto emitter = makeRef<ParticleEmitter>();
  if (!emitter || !emitter->initWithFile(plistFile)) return nullptr;
  return emitter;
}

// Returns true even when the file gave no configuration: the node then exists but is inactive, and
// update() can still remove it from its parent if removeWhenFinished_ is set.
bool ParticleEmitter::initWithFile(const std::string& plistFile) {
  Engine& engine = Engine::get();
  const ParticleConfig* parsed = engine.particleConfigs().get(plistFile);
  if (!parsed) {
    active_ = false;
    return true;
  }
  config_ = *parsed;
  if (!config_.textureImageData.empty())
    texture_ = engine.textures().getFromMemory(plistFile + ":textureImageData",
                                               config_.textureImageData.data(),
                                               config_.textureImageData.size());
  else if (!config_.textureFileName.empty())
    texture_ = engine.textures().get(ResourceFile::sibling(plistFile, config_.textureFileName));
  particles_.reserve(static_cast<size_t>(config_.maxParticles));
  return true;
}

void ParticleEmitter::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleEmitter::stopEmitting() {
  active_ = false;
  emitCounter_ = 0;
}

// Maps the draw 0 to -variance and 4294967295 to +variance. A zero variance returns before
// drawing, so it uses up nothing of the effects random sequence.
float ParticleEmitter::spread(float variance) {
  if (variance == 0) return 0;
  const double unit = Engine::get().effectsRandom().next() / 4294967295.0;
  return variance * static_cast<float>(unit * 2 - 1);
}

void ParticleEmitter::update(float dt) {
  if (active_ && config_.maxParticles > 0) {
    // One particle is due per interval: a life of 2 s and 100 particles give 0.02 s. Starting from
    // an empty counter, a dt of 0.05 then emits 2 and leaves 0.01 in emitCounter_ for the next
    // frame.
    const float interval = std::max(config_.life, kMinLife) / config_.maxParticles;
    emitCounter_ += dt;
    const int room = config_.maxParticles - particleCount();
    // The minimum is taken in float, before the cast, so a huge ratio after a long frame cannot
    // overflow int.
    const int due = static_cast<int>(std::min<float>(emitCounter_ / interval, room));
    emit(due);
    emitCounter_ -= static_cast<float>(due) * interval;
    if (particleCount() >= config_.maxParticles) emitCounter_ = 0;  // no burst once room frees
    elapsed_ += dt;
    // Tested after emitting, so a duration of 0 can still emit during its first update; a negative
    // duration never ends.
    if (config_.duration >= 0 && elapsed_ > config_.duration) stopEmitting();
  }
  for (auto& p : particles_) stepParticle(p, dt);
  std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

  if (!active_ && particles_.empty() && removeWhenFinished_ && parent()) {
    RefPtr<Node> keep(this);  // the parent held the last reference
    removeFromParent();
  }
}

void ParticleEmitter::emit(int count) {
  const Vec2 birthplace = inWorld_ ? nodeToWorld().apply({0, 0}) : Vec2{0, 0};
  for (int i = 0; i < count; ++i) addParticle(birthplace);
}

void ParticleEmitter::addParticle(Vec2 birthplace) {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeToLive = std::max(0.f, c.life + spread(c.lifeVariance));
  // Leaves before the divisions by t below. update() charges the interval all the same, so the
  // particle is skipped rather than retried.
  if (p.timeToLive <= 0) return;
  p.startPos = birthplace;
  p.pos = {spread(c.sourcePositionVariance.x), spread(c.sourcePositionVariance.y)};

  const auto vary = [&](ColorF base, ColorF variance) {
    return clamped({base.r + spread(variance.r), base.g + spread(variance.g),
                    base.b + spread(variance.b), base.a + spread(variance.a)});
  };
  // Both ends are clamped before the rate is taken, so the colour runs between two valid values:
  // red from 1 to 0 over 2 s gives -0.5 per second.
  const ColorF start = vary(c.startColor, c.startColorVariance);
  const ColorF end = vary(c.endColor, c.endColorVariance);
  const float t = p.timeToLive;
  p.color = start;
  p.deltaColor = {(end.r - start.r) / t, (end.g - start.g) / t, (end.b - start.b) / t,
                  (end.a - start.a) / t};

  p.size = std::max(0.f, c.startSize + spread(c.startSizeVariance));
  // A negative end size (-1 in the file) keeps the start size.
  const float endSize =
      c.endSize < 0 ? p.size : std::max(0.f, c.endSize + spread(c.endSizeVariance));
  p.deltaSize = (endSize - p.size) / t;

  p.rotation = c.startSpin + spread(c.startSpinVariance);
  p.deltaRotation = (c.endSpin + spread(c.endSpinVariance) - p.rotation) / t;

  const float direction = radians(c.angle + spread(c.angleVariance));
  if (c.mode == ParticleConfig::Mode::Gravity) {
    const float speed = c.speed + spread(c.speedVariance);
    p.dir = Vec2{std::cos(direction), std::sin(direction)} * speed;
    p.radialAccel = c.radialAcceleration + spread(c.radialAccelerationVariance);
    p.tangentialAccel = c.tangentialAcceleration + spread(c.tangentialAccelerationVariance);
  } else {
    const float startRadius = c.maxRadius + spread(c.maxRadiusVariance);
    const float endRadius = c.minRadius + spread(c.minRadiusVariance);
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / t;
    p.angle = direction;
    // Holds radians per second despite the field's name, since stepParticle() adds it to an angle
    // in radians.
    p.degreesPerSecond = radians(c.rotatePerSecond + spread(c.rotatePerSecondVariance));
  }
  particles_.push_back(p);
}

void ParticleEmitter::stepParticle(Particle& p, float dt) const {
  p.timeToLive -= dt;
  if (p.timeToLive <= 0) return;
  if (config_.mode == ParticleConfig::Mode::Gravity) {
    // Radial acceleration pushes away from where the particle was born, tangential turns it.
    Vec2 radial;
    const float length = std::hypot(p.pos.x, p.pos.y);
    // The guard avoids a division by zero at the birthplace, where there is no outward direction.
    if (length > 0) radial = p.pos * (1 / length);
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
    // Velocity is updated first and the position then uses the new value; swapping the two steps
    // would change the paths.
    p.dir = p.dir + accel * dt;
    p.pos = p.pos + p.dir * dt;
  } else {
    p.angle += p.degreesPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
  }
  p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
             p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
  p.size = std::max(0.f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

// startPos is read according to the current inWorld_, so changing that flag while particles are
// alive can shift those already born.
void ParticleEmitter::draw(RenderQueue& queue, const Transform& world) {
  if (particles_.empty()) return;
  // Particles in the world are stored in design space: bring them back into this node's space
  // so that drawing through `world` puts them where they were born.
  const Transform toLocal = inWorld_ ? world.inverse() : Transform::identity();
  const TextureId texture = texture_ ? texture_->id() : 0;
  static constexpr float kWholePicture[4] = {0, 0, 1, 1};
  const Color3B tint = color();
  const float alpha = opacity() / 255.0f;
  for (const auto& p : particles_) {
    const Vec2 at = toLocal.apply(p.startPos + p.pos);
    const float turn = radians(p.rotation);  // clockwise on screen, as for nodes
    const float cs = std::cos(turn), sn = std::sin(turn);
    const Transform local{cs, -sn, sn, cs, at.x, at.y};
    const Color4B c{byte(p.color.r * tint.r / 255.0f), byte(p.color.g * tint.g / 255.0f),
                    byte(p.color.b * tint.b / 255.0f), byte(p.color.a * alpha)};
    const float half = p.size / 2;
    queue.pushRect(world * local, Rect(-half, -half, p.size, p.size), texture, kWholePicture, c,
                   config_.blend);
  }
}

}  // namespace engine
