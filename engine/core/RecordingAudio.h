#pragma once
// An audio player that plays nothing and records every request: the tests' player. The record
// grows with every request, so the game itself plays without sound through SilentAudio.

#include <string>
#include <vector>

#include "engine/core/Audio.h"

namespace engine {

class RecordingAudio : public Audio {
 public:
  enum class MusicState { Stopped, Playing, Paused };
  struct Event {
    std::string what;  // "music", "stop-music", "pause", "resume", "effect", "stop-effects"
    std::string file;
  };

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void playEffect(const std::string& file) override;
  void stopAllEffects() override;
  void setMusicVolume(float v) override { musicVolume_ = v; }
  void setEffectVolume(float v) override { effectVolume_ = v; }
  float musicVolume() const override { return musicVolume_; }
  float effectVolume() const override { return effectVolume_; }

  const std::vector<Event>& events() const { return events_; }
  std::vector<std::string> effectsPlayed() const;
  // Requests of kind `what` for `file`; an empty `file` counts every file.
  int count(const std::string& what, const std::string& file = "") const;
  const std::string& music() const { return music_; }
  MusicState musicState() const { return state_; }
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
  std::string music_;
  MusicState state_ = MusicState::Stopped;
  float musicVolume_ = 1, effectVolume_ = 1;
};

}  // namespace engine
