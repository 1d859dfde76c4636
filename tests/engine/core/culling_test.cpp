// Quads that cannot change a pixel are left out of the frame: faded out in a blend where that
// leaves the frame alone, or wholly beside the window. What lies in the bands beside the design
// area is inside the window and still drawn.

#include <gtest/gtest.h>

#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "harness/Harness.h"
#include "services/AssetCatalog.h"

namespace {

using engine::BlendMode;

// A window twice as wide as the design area is high: kept proportions leave a band each side.
constexpr engine::Size kWide{1920, 640};

struct Case {
  const char* name;
  engine::Rect box;  // design coordinates; the window reaches from x -480 to 1440
  uint8_t opacity;
  BlendMode blend;
  float rotation;
  bool drawn;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class CullingStage : public testing::Test {
 protected:
  CullingStage() : h(options()) {
    h.engine().setFit(engine::Fit::KeepProportions);
    scene = engine::Scene::create();
    h.show(scene);
  }
  static harness::Options options() {
    harness::Options o;
    o.window = kWide;
    return o;
  }
  // The quads the backend was handed for a frame of the running screen.
  int drawnQuads() {
    h.engine().draw();
    return h.engine().backend().lastFrameStats().quads;
  }
  harness::Harness h;
  engine::RefPtr<engine::Scene> scene;
};

class Culling : public CullingStage, public testing::WithParamInterface<Case> {};

TEST_P(Culling, AQuadIsDrawnOnlyWhereItCanChangeAPixel) {
  const Case& c = GetParam();
  ASSERT_EQ(h.engine().visibleArea(), (engine::Rect{-480, 0, 1920, 640}));
  auto sprite = engine::Sprite::create(assets::kLifeIconPng);
  ASSERT_NE(sprite, nullptr);
  sprite->setAnchor({0.5f, 0.5f});
  sprite->setScaleX(c.box.size.width / sprite->contentSize().width);
  sprite->setScaleY(c.box.size.height / sprite->contentSize().height);
  sprite->setPosition(c.box.origin.x + c.box.size.width / 2,
                      c.box.origin.y + c.box.size.height / 2);
  sprite->setRotation(c.rotation);
  sprite->setOpacity(c.opacity);
  sprite->setBlendMode(c.blend);
  scene->addChild(sprite);
  EXPECT_EQ(drawnQuads(), c.drawn ? 1 : 0);
  // Everything is handed over without culling.
  h.engine().setCulling(false);
  EXPECT_EQ(drawnQuads(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, Culling,
    testing::Values(
        Case{"faded_out", {100, 100, 50, 50}, 0, BlendMode::Alpha, 0, false},
        Case{"faded_out_added", {100, 100, 50, 50}, 0, BlendMode::Additive, 0, false},
        Case{"nearly_faded_out", {100, 100, 50, 50}, 1, BlendMode::Alpha, 0, true},
        // These blends change the frame whatever the quad's alpha.
        Case{"faded_out_premultiplied", {100, 100, 50, 50}, 0, BlendMode::Premultiplied, 0, true},
        Case{"faded_out_multiplied", {100, 100, 50, 50}, 0, BlendMode::Multiply, 0, true},
        Case{"faded_out_opaque", {100, 100, 50, 50}, 0, BlendMode::Opaque, 0, true},
        Case{"in_the_left_band", {-300, 100, 50, 50}, 255, BlendMode::Alpha, 0, true},
        Case{"in_the_right_band", {1300, 500, 50, 50}, 255, BlendMode::Alpha, 0, true},
        Case{"across_the_left_edge", {-500, 100, 50, 50}, 255, BlendMode::Alpha, 0, true},
        Case{"beside_the_left_edge", {-560, 100, 50, 50}, 255, BlendMode::Alpha, 0, false},
        Case{"touching_the_left_edge", {-530, 100, 50, 50}, 255, BlendMode::Alpha, 0, false},
        Case{"beside_the_right_edge", {1440, 100, 50, 50}, 255, BlendMode::Alpha, 0, false},
        Case{"below", {100, -60, 50, 50}, 255, BlendMode::Alpha, 0, false},
        Case{"touching_the_bottom", {100, -50, 50, 50}, 255, BlendMode::Alpha, 0, false},
        Case{"across_the_bottom", {100, -40, 50, 50}, 255, BlendMode::Alpha, 0, true},
        Case{"above", {100, 650, 50, 50}, 255, BlendMode::Alpha, 0, false},
        // Its box lies beside the window but a corner turned by 45 degrees reaches in.
        Case{"turned_into_the_window", {1430, 100, 50, 50}, 255, BlendMode::Alpha, 45, true},
        Case{"turned_beside_the_window", {1460, 100, 50, 50}, 255, BlendMode::Alpha, 45, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CullingStage, AFadedOutCoverOverTheWholeScreenIsLeftOutAndShowsOnceItFadesIn) {
  auto cover = engine::ColorLayer::create({255, 255, 255, 0}, {960, 640});
  scene->addChild(cover);
  EXPECT_EQ(drawnQuads(), 0);
  cover->setOpacity(128);
  EXPECT_EQ(drawnQuads(), 1);
}

}  // namespace
