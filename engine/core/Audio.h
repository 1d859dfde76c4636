#pragma once
// The audio player: one looping music track and fire-and-forget effects, by file name
// (relative to the resources folder). Volumes 0..1.

#include <string>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void playEffect(const std::string& file) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setMusicVolume(float v) = 0;
  virtual void setEffectVolume(float v) = 0;
  virtual float musicVolume() const = 0;
  virtual float effectVolume() const = 0;
};

}  // namespace engine
