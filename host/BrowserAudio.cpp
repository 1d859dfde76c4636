/*
 * Sends music calls to the page's player through small JavaScript bridges. The constructor fills
 * the set of served tracks, and playMusic() resolves each requested file against that set, so the
 * page is asked to play only names found there.
 */
#include "host/BrowserAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ShippedFile.h"

// The page's music player (web/music.js); tracks are named by their shipped file.
EM_JS(void, pageMusicPlay, (const char* track, bool loop),
      { Module.korvathMusic.play(UTF8ToString(track), loop); });
EM_JS(void, pageMusicStop, (), { Module.korvathMusic.stop(); });
EM_JS(void, pageMusicPause, (), { Module.korvathMusic.pause(); });
EM_JS(void, pageMusicResume, (), { Module.korvathMusic.resume(); });
EM_JS(void, pageMusicVolume, (float v), { Module.korvathMusic.setVolume(v); });

BrowserAudio::BrowserAudio(std::unique_ptr<engine::Audio> effects) : effects_(std::move(effects)) {
  // KORVATH_WEB_TRACKS: the tracks served beside the page, separated by spaces.
  std::istringstream names(KORVATH_WEB_TRACKS);
  // Reading with >> splits at whitespace, so a track name cannot contain a space.
  for (std::string name; names >> name;) tracks_.insert(name);
}

void BrowserAudio::playMusic(const std::string& file, bool loop) {
  const std::string track =
      engine::ShippedFile::resolve(file, [this](const std::string& f) { return tracks_.count(f); });
  if (!tracks_.count(track)) {
    // Without this the track started earlier would play on in place of the missing one.
    pageMusicStop();
    if (missing_.insert(file).second)
      engine::Engine::get().log().warn(file + ": cannot play music: no such track");
    return;
  }
  pageMusicPlay(track.c_str(), loop);
}

void BrowserAudio::stopMusic() {
  pageMusicStop();
}

void BrowserAudio::pauseMusic() {
  pageMusicPause();
}

void BrowserAudio::resumeMusic() {
  pageMusicResume();
}

void BrowserAudio::setMusicVolume(float v) {
  // The clamped value is kept on this side too, so musicVolume() answers without asking the page.
  musicVolume_ = std::clamp(v, 0.0f, 1.0f);
  pageMusicVolume(musicVolume_);
}
