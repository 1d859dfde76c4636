#pragma once
// The real game booted the way the host shell boots it (native load and start hooks,
// GameApplication), on an offscreen backend of a chosen size and pixel density, with a
// recording audio player and a temporary data folder.

#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RecordingAudio.h"

class OffscreenGame {
 public:
  explicit OffscreenGame(engine::Size pixels = {960, 640}, float pixelsPerPoint = 1,
                         const std::string& firstScreen = "card");
  ~OffscreenGame();
  OffscreenGame(const OffscreenGame&) = delete;
  OffscreenGame& operator=(const OffscreenGame&) = delete;

  engine::Engine& engine() { return app_->engine(); }
  engine::SdlBackend& backend() { return *backend_; }
  engine::RecordingAudio& audio() { return *audio_; }
  engine::Application& app() { return *app_; }
  // The colour at a point of the last frame given in drawable pixels (origin top-left).
  engine::Color4B pixel(float x, float y) const;

 private:
  ScratchFolder dataDir_;                  // outlives the application, which flushes into it
  engine::SdlBackend* backend_ = nullptr;  // owned by the engine
  engine::RecordingAudio* audio_ = nullptr;
  std::unique_ptr<engine::Application> app_;
};
