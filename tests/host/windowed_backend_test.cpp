/*
 * Drives the windowed SDL backend on the dummy video driver and checks what it draws, saves and
 * reports. The fixture opens a 480x320 window for each test and skips the test if that fails.
 * Frames are built as coloured quads in a 960x640 design space, pushed to a render queue and
 * rendered; the picture is then read back from a saved PNG. The clock test opens a second window
 * of its own through FastWindow.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "FastWindow.h"
#include "ScratchFolder.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/ShippedFile.h"

namespace {

using engine::Color4B;

// A window on SDL's dummy video driver: the real windowed code path with no display.
class WindowedBackend : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this hint when its video part starts, so it has to be set before the window is
    // created.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::WindowOptions options;
    options.width = 480;
    options.height = 320;
    options.vsync = false;
    std::string error;
    backend_ = engine::SdlBackend::createWindowed(options, error);
    // A skip in SetUp also keeps the test body from running, so the tests use backend_ without a
    // null check.
    if (!backend_) GTEST_SKIP() << error;
  }

  // Corners run bottom-left, bottom-right, top-right, top-left, with y pointing up. The second
  // texture coordinate runs the other way, 1 at the bottom and 0 at the top.
  static engine::Quad box(engine::Rect r, Color4B color) {
    engine::Quad q;
    const float x0 = r.origin.x, y0 = r.origin.y;
    const float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    q.v[0] = {{x0, y0}, 0, 1, color};
    q.v[1] = {{x1, y0}, 1, 1, color};
    q.v[2] = {{x1, y1}, 1, 0, color};
    q.v[3] = {{x0, y1}, 0, 0, color};
    return q;
  }

  std::unique_ptr<engine::SdlBackend> backend_;
};

TEST_F(WindowedBackend, TheScreenshotIsTheLastFrameStretchedToTheWindow) {
  EXPECT_FALSE(backend_->headless());
  EXPECT_EQ(backend_->windowSize(), engine::Size(480, 320));
  EXPECT_EQ(backend_->drawableSize(), engine::Size(480, 320));
  engine::RenderQueue queue;
  queue.push(box({0, 0, 960, 640}, {255, 0, 0, 255}));
  // Pushed after the red box, so it is drawn over it.
  queue.push(box({0, 0, 480, 320}, {0, 255, 0, 255}));  // the bottom-left quarter
  backend_->render(queue, {0, 0, 0, 255});
  EXPECT_EQ(backend_->lastFrameStats().quads, 2);
  EXPECT_EQ(backend_->lastFrameStats().batches, 1);

  ScratchFolder folder;
  const std::string png = (folder.path() / "window.png").string();
  std::string error;
  ASSERT_TRUE(backend_->saveFrame(png, error)) << error;
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the byte reads in
  // at() depend on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 480);
  EXPECT_EQ(rgba->h, 320);
  auto at = [&](int x, int y) {
    // Rows are stepped by pitch, not by width * 4, because a surface may pad its rows.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  // Picture rows count down from the top and the scale is 2: (100, 300) is design point (200, 40),
  // inside the green box. The next two are (760, 600) and (760, 40), both outside it.
  EXPECT_EQ(at(100, 300), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(at(380, 20), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(380, 300), (Color4B{255, 0, 0, 255}));
  SDL_FreeSurface(rgba);
}

TEST_F(WindowedBackend, NothingToSaveBeforeTheFirstFrame) {
  std::string error;
  EXPECT_FALSE(backend_->saveFrame("unused.png", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(WindowedBackend, TheWindowShowsTheGamesIconAndAMissingOneIsReported) {
  std::string error;
  const std::string icon =
      engine::ShippedFile::resolve(std::string(KORVATH_RESOURCES) + "/window-icon.png");
  EXPECT_TRUE(backend_->setWindowIcon(icon, error)) << error;
  EXPECT_FALSE(backend_->setWindowIcon("/nonexistent/window-icon.png", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(WindowedBackend, AManualClockAdvancesOneFrameIntervalPerDrawnFrame) {
  std::string error;
  auto window = FastWindow::open(error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_FALSE(window->headless());
  EXPECT_EQ(window->monotonicSeconds(), 0);
  engine::RenderQueue queue;
  queue.push(box({0, 0, 960, 640}, {255, 0, 0, 255}));
  // Drawing is what moves the manual clock: three frames make 3 / 60 = 0.05 seconds, however long
  // they really took.
  for (int frame = 0; frame < 3; ++frame) window->render(queue, {0, 0, 0, 255});
  EXPECT_DOUBLE_EQ(window->monotonicSeconds(), 3.0 / 60);
  EXPECT_DOUBLE_EQ(window->monotonicSeconds(), 3.0 / 60) << "reading it does not move it";
}

}  // namespace
