/*
 * Passes sound requests to the engine's audio only while the matching switch is on. The switches
 * are loaded from the saved settings at init, and each change to them is written back and flushed.
 * The remembered track name keeps repeated requests from restarting music.
 */
#include "services/GameSound.h"

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "services/ProcessSingleton.h"
#include "services/SaveKeys.h"

namespace {
engine::Audio& audio() {
  return engine::Engine::get().audio();
}
}  // namespace

GameSound* GameSound::sharedGameSound() {
  return ProcessSingleton<GameSound>::get();
}

bool GameSound::init() {
  musicOn_ = SaveKeys::read(SaveKeys::kSoundMusic);
  effectsOn_ = SaveKeys::read(SaveKeys::kSoundEffect);
  return true;
}

void GameSound::playMusicBackground(const std::string& file) {
  // Returning before the name is stored means a track refused while music is off can still start
  // when asked for again later.
  if (file == currentMusic_ || !musicOn_) return;
  currentMusic_ = file;
  audio().playMusic(file, true);
}

void GameSound::playEffectSound(const std::string& file) {
  if (effectsOn_) audio().playEffect(file);
}

void GameSound::setMusicEnable(bool on) {
  musicOn_ = on;
  if (!on) audio().stopMusic();
  // Forgetting the track lets the next request start it afresh after off and on.
  currentMusic_.clear();
  SaveKeys::write(SaveKeys::kSoundMusic, on);
  SaveKeys::flush();
}

void GameSound::setEffectEnable(bool on) {
  effectsOn_ = on;
  if (!on) audio().stopAllEffects();
  SaveKeys::write(SaveKeys::kSoundEffect, on);
  SaveKeys::flush();
}

void GameSound::enable() {
  setMusicVolume(1.0f);
  setEffectVolume(1.0f);
  unMute();
}

// Sets the flags directly, not through setMusicEnable, which would clear the current track and let
// the next request for it restart the music.
void GameSound::unMute() {
  musicOn_ = true;
  effectsOn_ = true;
  save();
}

void GameSound::setMusicVolume(float volume) {
  audio().setMusicVolume(volume);
}

void GameSound::setEffectVolume(float volume) {
  audio().setEffectVolume(volume);
}

void GameSound::save() {
  SaveKeys::write(SaveKeys::kSoundMusic, musicOn_);
  SaveKeys::write(SaveKeys::kSoundEffect, effectsOn_);
  SaveKeys::flush();
}
