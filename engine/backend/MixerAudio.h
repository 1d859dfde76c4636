#pragma once
// The audio player on SDL2_mixer at 44.1 kHz: one looping music track, effects decoded once
// and cached by file name, volumes 0..1. open() fails on a machine without an audio device;
// the host then plays silently. Unless SDL_AUDIODRIVER names a driver, only a driver that lists
// a device is opened, so that a machine without sound prints nothing but the host's one line.

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Audio.h"

namespace engine {

class MixerAudio : public Audio {
 public:
  static constexpr int kFrequency = 44100;

  // Files are named relative to `resourceDir`. Empty (and `error` says why) without a device.
  // A file that cannot be played is reported in the running engine's log.
  static std::unique_ptr<MixerAudio> open(std::string resourceDir, std::string& error);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void playEffect(const std::string& file) override;
  void stopAllEffects() override;
  void setMusicVolume(float v) override;
  void setEffectVolume(float v) override;
  float musicVolume() const override { return musicVolume_; }
  float effectVolume() const override { return effectVolume_; }

 private:
  explicit MixerAudio(std::string resourceDir) : resourceDir_(std::move(resourceDir)) {}
  std::string path(const std::string& file) const;
  Mix_Chunk* effect(const std::string& file);

  std::string resourceDir_;
  Mix_Music* music_ = nullptr;
  std::string musicBytes_;                     // the file the music streams from
  std::map<std::string, Mix_Chunk*> effects_;  // null: a file that failed (reported once)
  float musicVolume_ = 1;
  float effectVolume_ = 1;
};

}  // namespace engine
