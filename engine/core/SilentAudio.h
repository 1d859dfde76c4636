#pragma once
// The player of a game without sound (--mute, headless, no audio device): it plays nothing
// and keeps nothing but the two volumes, however many sounds are asked for.

#include <string>

#include "engine/core/Audio.h"

namespace engine {

class SilentAudio : public Audio {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void playEffect(const std::string&) override {}
  void stopAllEffects() override {}
  void setMusicVolume(float v) override { musicVolume_ = v; }
  void setEffectVolume(float v) override { effectVolume_ = v; }
  float musicVolume() const override { return musicVolume_; }
  float effectVolume() const override { return effectVolume_; }

 private:
  float musicVolume_ = 1, effectVolume_ = 1;
};

}  // namespace engine
