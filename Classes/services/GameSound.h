#pragma once
// The one gate for music and sound effects. Holds the two saved switches (music on, effects
// on) and the music file most recently started, and plays nothing whose switch is off.
// Process-wide: created on the first sharedGameSound(), ended with the application.

#include <string>

#include "engine/core/Ref.h"

class GameSound : public engine::Ref {
 public:
  static GameSound* sharedGameSound();

  // Starts `file` as looping music unless it is already the current music or music is off
  // (then the request is forgotten).
  void playMusicBackground(const std::string& file);
  // Plays `file` once when effects are on.
  void playEffectSound(const std::string& file);
  // Stops the music when turned off; always forgets the current music; saves the switch.
  void setMusicEnable(bool on);
  // Stops playing effects when turned off; saves the switch.
  void setEffectEnable(bool on);
  // Both switches on, both volumes 1.0, saved. Starts no music.
  void enable();
  // Both switches on, saved. Leaves volumes and music alone.
  void unMute();
  void setMusicVolume(float volume);
  void setEffectVolume(float volume);
  // Writes both switches and flushes.
  void save();

  bool musicEnabled() const { return musicOn_; }
  bool effectEnabled() const { return effectsOn_; }
  // Empty when no music was started since the last reset.
  const std::string& currentMusic() const { return currentMusic_; }

 private:
  bool init();
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  GameSound() = default;

  std::string currentMusic_;
  bool musicOn_ = false;
  bool effectsOn_ = false;
};
