#pragma once
// The settings of a particle emitter as read from a particle-designer .plist or its .pex XML
// form (chosen by the root element). A .pex counts y downwards: its directions are mirrored on
// reading, so both files of one effect look the same. parse() is pure (no engine needed) so
// it can be fuzzed; values are clamped to sane ranges.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RenderQueue.h"

namespace engine {

struct ColorF {
  float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
  enum class Mode { Gravity, Radial };
  Mode mode = Mode::Gravity;
  int maxParticles = 0;  // clamped to kMaxParticles
  float duration = -1;   // seconds, -1 = endless
  float life = 1, lifeVariance = 0;
  float angle = 0, angleVariance = 0;
  float startSize = 10, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;
  float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
  ColorF startColor, startColorVariance, endColor, endColorVariance;
  Vec2 sourcePositionVariance;
  // gravity mode
  Vec2 gravity;
  float speed = 0, speedVariance = 0;
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  // radial mode
  float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;
  BlendMode blend = BlendMode::Alpha;
  std::string textureFileName;
  std::vector<unsigned char> textureImageData;  // the embedded image file, gunzipped

  static constexpr int kMaxParticles = 2000;
  static std::optional<ParticleConfig> parse(std::string_view xml, std::string& error);
};

}  // namespace engine
