#include "engine/backend/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"
#include "engine/core/ShippedFile.h"

namespace engine {

namespace {

int mixerVolume(float v) {
  return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

// A stream over `bytes`, which must outlive it; empty (and `error` says why) when none.
SDL_RWops* streamOf(const std::string& bytes, std::string& error) {
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in) error = SDL_GetError();
  return in;
}

// The first of SDL's audio drivers, in SDL's own order, that starts and lists an output device;
// "" when none does, and `tried` names the drivers asked. Left out: the ones SDL only uses when
// asked for them (disk, dummy), and sndio, which lists a device whether or not one plays (on
// Linux it plays through ALSA, which does tell).
std::string driverWithADevice(std::string& tried) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* name = SDL_GetAudioDriver(i);
    const std::string_view driver = name;
    if (driver == "disk" || driver == "dummy" || driver == "sndio") continue;
    tried += (tried.empty() ? "" : ", ") + std::string(driver);
    if (SDL_AudioInit(name) != 0) continue;
    const int devices = SDL_GetNumAudioDevices(0);  // -1: the driver cannot tell
    SDL_AudioQuit();
    if (devices != 0) return name;
  }
  return "";
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string resourceDir, std::string& error) {
  // A driver that fails to open prints its library's own errors (ALSA a screenful without a
  // sound card), so unless the player named one, only a driver with a device is opened.
  if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    std::string tried;
    const std::string driver = driverWithADevice(tried);
    if (driver.empty()) {
      error = "no audio device (none listed by " + (tried.empty() ? "any driver" : tried) + ")";
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(16);
  return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(resourceDir)));
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [file, chunk] : effects_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::path(const std::string& file) const {
  return ShippedFile::resolve(resourceDir_.empty() ? file : resourceDir_ + "/" + file);
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
  stopMusic();
  // Sounds are read whole like every resource (only a regular file of a sane size); music
  // streams from these bytes while it plays.
  std::string error;
  if (auto bytes = ResourceFile::read(path(file), error)) {
    musicBytes_ = std::move(*bytes);
    if (SDL_RWops* in = streamOf(musicBytes_, error)) {
      music_ = Mix_LoadMUS_RW(in, 1);
      if (!music_) error = Mix_GetError();
    }
  }
  if (!music_) {
    Engine::get().log().warn(file + ": cannot play music: " + error);
    musicBytes_.clear();
    return;
  }
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::stopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicBytes_.clear();
}

void MixerAudio::pauseMusic() {
  Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
  // Resuming music that never started does nothing.
  if (music_) Mix_ResumeMusic();
}

Mix_Chunk* MixerAudio::effect(const std::string& file) {
  if (auto it = effects_.find(file); it != effects_.end()) return it->second;
  std::string error;
  Mix_Chunk* chunk = nullptr;
  if (const auto bytes = ResourceFile::read(path(file), error))
    if (SDL_RWops* in = streamOf(*bytes, error)) {
      chunk = Mix_LoadWAV_RW(in, 1);  // decoded whole: the bytes may go
      if (!chunk) error = Mix_GetError();
    }
  if (!chunk) Engine::get().log().warn(file + ": cannot play effect: " + error);
  effects_[file] = chunk;
  return chunk;
}

void MixerAudio::playEffect(const std::string& file) {
  Mix_Chunk* chunk = effect(file);
  if (!chunk) return;
  Mix_VolumeChunk(chunk, mixerVolume(effectVolume_));
  Mix_PlayChannel(-1, chunk, 0);
}

void MixerAudio::stopAllEffects() {
  Mix_HaltChannel(-1);
}

void MixerAudio::setMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.0f, 1.0f);
  Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void MixerAudio::setEffectVolume(float v) {
  effectVolume_ = std::clamp(v, 0.0f, 1.0f);
  for (auto& [file, chunk] : effects_)
    if (chunk) Mix_VolumeChunk(chunk, mixerVolume(effectVolume_));
}

}  // namespace engine
