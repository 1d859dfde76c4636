#pragma once
// A particle emitter node built from a .plist or .pex file. Particles either stay where they were
// born in the world (a trail) or move with the emitter.

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/ParticleConfig.h"
#include "engine/core/Texture.h"

namespace engine {

class ParticleEmitter : public Node {
 public:
  // An emitter that emits nothing (and logs once) when the file is missing or bad.
  static RefPtr<ParticleEmitter> create(const std::string& plistFile);
  bool initWithFile(const std::string& plistFile);

  void setParticlesInWorld(bool world) { inWorld_ = world; }
  bool particlesInWorld() const { return inWorld_; }
  // Remove itself from its parent once a finite emission has ended and its particles died.
  void setRemoveWhenFinished(bool r) { removeWhenFinished_ = r; }
  void stopEmitting();
  bool isActive() const { return active_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const ParticleConfig& config() const { return config_; }

  void onEnter() override;
  void update(float dt) override;
  void draw(RenderQueue& queue, const Transform& world) override;

 protected:
  ParticleEmitter() = default;

 private:
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);
  struct Particle {
    Vec2 pos, startPos, dir;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    ColorF color, deltaColor;
    float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
  };
  ParticleConfig config_;
  RefPtr<Texture> texture_;
  std::vector<Particle> particles_;
  bool inWorld_ = false;
  bool removeWhenFinished_ = false;
  bool active_ = true;
  float elapsed_ = 0;
  float emitCounter_ = 0;

  void emit(int count);
  void addParticle(Vec2 birthplace);
  void stepParticle(Particle& p, float dt) const;
  float spread(float variance);  // variance * a random value in [-1, 1]
};

}  // namespace engine
