// Any bytes given to the particle-file parser (.plist or .pex): no crash, and an accepted file
// never asks the emitter for more particles than it may hold.
#include <cmath>
#include <cstdlib>

#include "engine/core/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto config =
      engine::ParticleConfig::parse({reinterpret_cast<const char*>(data), size}, error);
  if (!config) return 0;
  if (config->maxParticles < 0 || config->maxParticles > engine::ParticleConfig::kMaxParticles)
    std::abort();
  if (!std::isfinite(config->life) || config->life < 0 ||
      config->textureImageData.size() > (16u << 20))
    std::abort();
  return 0;
}
