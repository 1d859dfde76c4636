/*
 * Starts the game through the native load and start hooks, keeping raw pointers to the backend and
 * audio player so that tests can inspect them after ownership has moved on.
 */
#include "OffscreenGame.h"

#include <gtest/gtest.h>

#include "app/NativeHooks.h"
#include "engine/core/Log.h"

OffscreenGame::OffscreenGame(engine::Size pixels, float pixelsPerPoint,
                             const std::string& firstScreen) {
  auto backend = engine::SdlBackend::createOffscreen(pixels, pixelsPerPoint);
  auto audio = std::make_unique<engine::RecordingAudio>();
  // Taken now, because the moves into the host below leave both unique pointers empty.
  backend_ = backend.get();
  audio_ = audio.get();
  EXPECT_EQ(nativeOnLoad(nullptr), 0x00010004);
  NativeHost host;
  host.backend = std::move(backend);
  host.audio = std::move(audio);
  host.config.resourceDir = KORVATH_RESOURCES;
  host.config.dataDir = dataDir_.path().string();
  host.firstScreen = firstScreen;
  host.seed = 1;
  app_ =
      nativeStart(static_cast<int>(pixels.width), static_cast<int>(pixels.height), std::move(host));
  engine().log().setQuiet(true);
}

OffscreenGame::~OffscreenGame() = default;

engine::Color4B OffscreenGame::pixel(float x, float y) const {
  engine::Color4B c{0, 0, 0, 0};
  // Fractions are cut off, so x = 10.9 reads column 10. A failed read fails the test without
  // stopping it.
  EXPECT_TRUE(backend_->readPixel(static_cast<int>(x), static_cast<int>(y), c)) << x << "," << y;
  return c;
}
