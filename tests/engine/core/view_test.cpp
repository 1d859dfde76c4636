// The view: the design area laid into the window's safe rectangle, stretched (exact fit) or
// at its own proportions, centred. Touches map through it and a finger in a band does
// nothing; drawing is not cut at the design edges, and a cover that fills the bands fills them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/ColorLayer.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace {

using engine::Fit;
using engine::Insets;
using engine::Rect;
using engine::Vec2;

// Remembers where each touch came down, in design coordinates.
class Landings : public engine::Layer {
 public:
  static engine::RefPtr<Landings> make() {
    auto layer = engine::makeRef<Landings>();
    layer->setTouchEnabled(true);
    return layer;
  }
  bool touchBegan(const engine::Touch& t) override {
    at.push_back(t.location);
    return true;
  }
  std::vector<Vec2> at;
};

struct ViewCase {
  const char* name;
  engine::Size window;
  Insets insets;
  Fit fit;
  Rect view;  // window points, origin top-left
};

void PrintTo(const ViewCase& c, std::ostream* os) {
  *os << c.name;
}

class View : public testing::TestWithParam<ViewCase> {
 protected:
  View() : h(options()) {
    h.engine().setSafeInsets(GetParam().insets);
    h.engine().setFit(GetParam().fit);
    scene = engine::Scene::create();
    landings = Landings::make();
    scene->addChild(landings);
    h.show(scene);
  }
  static harness::Options options() {
    harness::Options o;
    o.window = GetParam().window;
    return o;
  }
  void touchAt(Vec2 window) {
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::TouchDown;
    down.point = window;
    down.touchId = ++touches;
    h.engine().queueEvent(down);
    h.step();
  }
  harness::Harness h;
  engine::RefPtr<engine::Scene> scene;
  engine::RefPtr<Landings> landings;
  int touches = 0;
};

// A 1688 x 780 window is a 2.16 : 1 phone at two pixels a point; its insets are those of a
// notch (47 px a side) and a home bar (21 px), doubled.
INSTANTIATE_TEST_SUITE_P(
    Shapes, View,
    testing::Values(
        ViewCase{"exactFillsTheWindow", {1688, 780}, {}, Fit::Exact, {0, 0, 1688, 780}},
        ViewCase{
            "exactFillsTheSafeArea", {1688, 780}, {94, 0, 94, 42}, Fit::Exact, {94, 0, 1500, 738}},
        ViewCase{"keptIsCentredAcross", {1688, 780}, {}, Fit::KeepProportions, {259, 0, 1170, 780}},
        ViewCase{"keptInTheSafeArea",
                 {1688, 780},
                 {94, 0, 94, 42},
                 Fit::KeepProportions,
                 {290.5f, 0, 1107, 738}},
        ViewCase{
            "keptIsCentredUpAndDown", {960, 900}, {}, Fit::KeepProportions, {0, 130, 960, 640}},
        ViewCase{"insetsThatLeaveNothingCountAsNone",
                 {800, 400},
                 {500, 0, 400, 0},
                 Fit::Exact,
                 {0, 0, 800, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(View, LaysTheDesignAreaIntoTheWindow) {
  EXPECT_EQ(h.engine().viewRect(), GetParam().view);
}

TEST_P(View, TouchesMapThroughTheView) {
  const Rect v = GetParam().view;
  engine::Engine& e = h.engine();
  const Vec2 centre{v.origin.x + v.size.width / 2, v.origin.y + v.size.height / 2};
  EXPECT_EQ(e.windowToDesign(centre), Vec2(480, 320));
  EXPECT_EQ(e.windowToDesign(v.origin), Vec2(0, 640));
  EXPECT_EQ(e.designToWindow({960, 0}),
            Vec2(v.origin.x + v.size.width, v.origin.y + v.size.height));
  // A finger a quarter in from the view's left, a quarter up from its bottom.
  touchAt({v.origin.x + v.size.width / 4, v.origin.y + v.size.height * 3 / 4});
  ASSERT_EQ(landings->at.size(), 1u);
  EXPECT_NEAR(landings->at[0].x, 240, 1e-3);
  EXPECT_NEAR(landings->at[0].y, 160, 1e-3);
}

TEST_P(View, AFingerInABandDoesNothing) {
  const Rect v = GetParam().view;
  const engine::Size w = GetParam().window;
  std::vector<Vec2> bands;
  if (v.origin.x >= 1) bands.push_back({v.origin.x / 2, w.height / 2});
  if (v.origin.y >= 1) bands.push_back({w.width / 2, v.origin.y / 2});
  const float bottom = v.origin.y + v.size.height;
  if (w.height - bottom >= 1) bands.push_back({w.width / 2, (bottom + w.height) / 2});
  for (Vec2 p : bands) touchAt(p);
  EXPECT_TRUE(landings->at.empty());
}

TEST_P(View, ACoverThatFillsTheBandsFillsTheWholeWindow) {
  auto cover = engine::ColorLayer::create({200, 30, 40, 255}, {960, 640});
  cover->setFillsBands(true);
  scene->addChild(cover);
  h.engine().draw();
  auto& backend = dynamic_cast<engine::SdlBackend&>(h.engine().backend());
  const engine::Size w = GetParam().window;
  for (Vec2 p : {Vec2{0, 0}, Vec2{w.width - 1, w.height - 1}, Vec2{0, w.height - 1},
                 Vec2{w.width - 1, 0}, Vec2{w.width / 2, w.height / 2}}) {
    engine::Color4B pixel;
    ASSERT_TRUE(backend.readPixel(static_cast<int>(p.x), static_cast<int>(p.y), pixel));
    EXPECT_EQ(pixel, (engine::Color4B{200, 30, 40, 255})) << p.x << ", " << p.y;
  }
}

}  // namespace
