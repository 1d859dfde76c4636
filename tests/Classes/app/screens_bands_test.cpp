// On a phone with a notch, and with the picture kept at its proportions, the window shows more
// than the design area: the bands beside it show the screen's picture going on, never black.
// The backdrops meet their continuation without a seam, and a run's scrolling strips reach
// across the whole window whatever their tiles' wraps.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "harness/Harness.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "overlays/PauseMenu.h"
#include "phone_fixture.h"
#include "run/SurviveScene.h"
#include "run/VedaVarur.h"
#include "scenery/SurviceBackground.h"
#include "services/ButtonLayout.h"

namespace {

using engine::Color4B;
using engine::Rect;

constexpr Color4B kClear{0, 0, 0, 255};

class Bands : public PhoneFixture {
 protected:
  Color4B pixel(float x, float y) {
    Color4B c;
    auto& backend = dynamic_cast<engine::SdlBackend&>(harness.engine().backend());
    EXPECT_TRUE(backend.readPixel(static_cast<int>(x), static_cast<int>(y), c)) << x << ", " << y;
    return c;
  }
  // Points in the bands beside, below and above the view: none of them left black (the clear
  // colour, where nothing is drawn).
  void expectBandsShowThePicture(const std::string& screen) {
    SCOPED_TRACE(screen);
    harness.engine().draw();
    const Rect v = harness.engine().viewRect();
    const float right = v.origin.x + v.size.width, bottom = v.origin.y + v.size.height;
    int seen = 0;
    for (float y = 2; y < kPhone.height; y += 97) {
      for (float x : {v.origin.x / 4, v.origin.x * 3 / 4, right + (kPhone.width - right) / 4,
                      kPhone.width - (kPhone.width - right) / 4}) {
        EXPECT_NE(pixel(x, y), kClear) << "black at " << x << ", " << y;
        ++seen;
      }
    }
    for (float x = v.origin.x + 5; x < right; x += 151) {
      EXPECT_NE(pixel(x, (bottom + kPhone.height) / 2), kClear) << "black below at " << x;
      ++seen;
    }
    EXPECT_GT(seen, 0);
  }

  // The pictures of a strip's two tiles and their twins (children) leave no gap between x0
  // and x1, in design coordinates.
  static bool covers(engine::Sprite& a, engine::Sprite& b, float x0, float x1) {
    std::vector<std::pair<float, float>> spans;
    for (engine::Sprite* tile : {&a, &b}) {
      const float w = tile->contentSize().width;
      spans.emplace_back(tile->toWorld({0, 0}).x, tile->toWorld({w, 0}).x);
      for (const auto& twin : tile->children())
        spans.emplace_back(twin->toWorld({0, 0}).x, twin->toWorld({w, 0}).x);
    }
    std::sort(spans.begin(), spans.end());
    float reached = x0;
    for (const auto& [left, right] : spans)
      if (left <= reached + 1) reached = std::max(reached, right);
    return reached >= x1;
  }
};

INSTANTIATE_TEST_SUITE_P(Fits, Bands, testing::ValuesIn(kPhoneFits), phoneFitName);

TEST_P(Bands, MenusShowTheirPictureInTheBands) {
  harness.show(HomeScene::scene());
  harness.step();
  expectBandsShowThePicture("home");
  harness.show(LevelScene::scene());
  harness.step();
  expectBandsShowThePicture("stage select");
  // The loading cover is black across the bands too, not a black box on the stage picture.
  harness.tap(ButtonLayout::kVivo);
  harness.engine().draw();
  const Rect v = harness.engine().viewRect();
  for (float y = 2; y < kPhone.height; y += 97) EXPECT_EQ(pixel(v.origin.x / 2, y), kClear) << y;
}

TEST_P(Bands, ARunShowsItsSceneryInTheBandsAsItScrolls) {
  harness.show(VedaVarur::scene());
  harness.step();
  expectBandsShowThePicture("waiting");
  // Long enough for every band's tiles to wrap at least once.
  playRun(30, [this](SurviveScene& run, int second) {
    expectBandsShowThePicture("after " + std::to_string(second) + " s");
    const Rect seen = harness.engine().visibleArea();
    SurviceBackground& scenery = *run.background;
    for (const auto& [strip, a, b] :
         {std::tuple{"far", scenery.farTileA, scenery.farTileB},
          std::tuple{"middle", scenery.midTileA, scenery.midTileB},
          std::tuple{"ground", scenery.groundTileA, scenery.groundTileB}})
      EXPECT_TRUE(covers(*a, *b, seen.origin.x, seen.origin.x + seen.size.width))
          << strip << " strip after " << second << " s";
  });
  harness.tap(ButtonLayout::kPause);
  ASSERT_NE(harness.find<PauseMenu>(), nullptr);
  expectBandsShowThePicture("paused");
}

// The backdrop goes on mirrored: either side of the view's edge the same colours meet.
TEST_P(Bands, TheBackdropMeetsItsContinuationWithoutASeam) {
  harness.show(HomeScene::scene());
  harness.step();
  harness.engine().draw();
  const Rect v = harness.engine().viewRect();
  const float left = v.origin.x;
  for (float y = 40; y < v.size.height; y += 120) {
    const Color4B in = pixel(left + 3, y), out = pixel(left - 4, y);
    EXPECT_NEAR(in.r, out.r, 24) << y;
    EXPECT_NEAR(in.g, out.g, 24) << y;
    EXPECT_NEAR(in.b, out.b, 24) << y;
  }
}

}  // namespace
