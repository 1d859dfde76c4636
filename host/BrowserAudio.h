#pragma once
// The browser's audio player. Sound effects stay with the player it is given (SDL_mixer, or
// silence); music goes to the page's own player (web/music.js), which fetches a track the
// first time the game asks for it and lets the browser decode and play it away from the
// game's thread: the first frame never waits for music, and a frame never mixes it.
// Tracks are the shipped files that the web build serves beside the page (WebTarget.cmake);
// a track the game names is resolved to them as every other asset is (ShippedFile).

#include <memory>
#include <set>
#include <string>

#include "engine/core/Audio.h"

class BrowserAudio : public engine::Audio {
 public:
  explicit BrowserAudio(std::unique_ptr<engine::Audio> effects);

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void playEffect(const std::string& file) override { effects_->playEffect(file); }
  void stopAllEffects() override { effects_->stopAllEffects(); }
  void setMusicVolume(float v) override;
  void setEffectVolume(float v) override { effects_->setEffectVolume(v); }
  float musicVolume() const override { return musicVolume_; }
  float effectVolume() const override { return effects_->effectVolume(); }

 private:
  std::unique_ptr<engine::Audio> effects_;
  std::set<std::string> tracks_;
  std::set<std::string> missing_;  // reported once each
  float musicVolume_ = 1;
};
