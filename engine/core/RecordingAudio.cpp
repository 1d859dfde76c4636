/*
 * Logs audio requests as events and tracks the current music's name and state without playing a
 * sound, so that effectsPlayed() and count() can tell afterwards what was asked for.
 */
#include "engine/core/RecordingAudio.h"

#include <algorithm>

namespace engine {

void RecordingAudio::playMusic(const std::string& file, bool /*loop*/) {
  events_.push_back({"music", file});
  music_ = file;
  state_ = MusicState::Playing;
}

void RecordingAudio::stopMusic() {
  // Logged before music_ is cleared, so the event still names the music that was stopped.
  events_.push_back({"stop-music", music_});
  music_.clear();
  state_ = MusicState::Stopped;
}

void RecordingAudio::pauseMusic() {
  // The request is logged even when nothing is playing; only the state change depends on it.
  events_.push_back({"pause", music_});
  if (state_ == MusicState::Playing) state_ = MusicState::Paused;
}

void RecordingAudio::resumeMusic() {
  events_.push_back({"resume", music_});
  if (state_ == MusicState::Paused) state_ = MusicState::Playing;
}

void RecordingAudio::playEffect(const std::string& file) {
  events_.push_back({"effect", file});
}

void RecordingAudio::stopAllEffects() {
  events_.push_back({"stop-effects", ""});
}

std::vector<std::string> RecordingAudio::effectsPlayed() const {
  std::vector<std::string> files;
  for (const auto& e : events_)
    if (e.what == "effect") files.push_back(e.file);
  return files;
}

// An empty file name matches events of any file.
int RecordingAudio::count(const std::string& what, const std::string& file) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
    return e.what == what && (file.empty() || e.file == file);
  }));
}

}  // namespace engine
