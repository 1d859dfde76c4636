#include <gtest/gtest.h>

#include "OffscreenGame.h"

namespace {

using engine::Color4B;
using engine::Vec2;

struct Screen {
  const char* name;
  engine::Size pixels;
  float pixelsPerPoint;
};

void PrintTo(const Screen& screen, std::ostream* os) {
  *os << screen.name;
}

class WindowMapping : public testing::TestWithParam<Screen> {};

// The test card has a white box in the bottom-left corner, red bottom-right, green top-left,
// blue top-right (40 x 40 each) and a white cross at (480, 320).
TEST_P(WindowMapping, DesignAreaFillsTheWholeScreenStretched) {
  const Screen& screen = GetParam();
  OffscreenGame game(screen.pixels, screen.pixelsPerPoint);
  game.engine().draw();
  const float w = screen.pixels.width, h = screen.pixels.height;
  const float sx = w / 960, sy = h / 640;
  const Color4B white{255, 255, 255, 255};
  EXPECT_EQ(game.pixel(20 * sx, h - 20 * sy), white);
  EXPECT_EQ(game.pixel(w - 20 * sx, h - 20 * sy), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(game.pixel(20 * sx, 20 * sy), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(game.pixel(w - 20 * sx, 20 * sy), (Color4B{0, 0, 255, 255}));
  // Nothing is letter-boxed: the very corners belong to the design area.
  EXPECT_EQ(game.pixel(0, h - 1), white);
  EXPECT_EQ(game.pixel(w - 1, 0), (Color4B{0, 0, 255, 255}));
  // (480, 320) is the centre of the screen: the cross's arms meet there.
  EXPECT_EQ(game.pixel(w / 2 + 20 * sx, h / 2), white);
  EXPECT_EQ(game.pixel(w / 2, h / 2 + 20 * sy), white);
}

TEST_P(WindowMapping, InputInWindowPointsMapsToDesignCoordinates) {
  const Screen& screen = GetParam();
  OffscreenGame game(screen.pixels, screen.pixelsPerPoint);
  const engine::Size points = game.engine().windowSize();
  EXPECT_EQ(points.width, screen.pixels.width / screen.pixelsPerPoint);
  EXPECT_EQ(points.height, screen.pixels.height / screen.pixelsPerPoint);
  engine::Engine& e = game.engine();
  EXPECT_EQ(e.windowToDesign({points.width / 2, points.height / 2}), Vec2(480, 320));
  EXPECT_EQ(e.windowToDesign({0, 0}), Vec2(0, 640));
  EXPECT_EQ(e.windowToDesign({points.width, points.height}), Vec2(960, 0));
  EXPECT_EQ(e.windowToDesign({points.width / 4, points.height * 3 / 4}), Vec2(240, 160));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowMapping,
                         testing::Values(Screen{"wide", {1920, 640}, 1},
                                         Screen{"tall", {800, 1000}, 1},
                                         Screen{"highDpi", {1920, 1280}, 2}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
