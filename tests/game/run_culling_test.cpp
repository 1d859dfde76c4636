// A run on a phone with a notch draws the same frame whether or not the quads that cannot
// change a pixel are left out (the faded-out hurt flash, scenery scrolled past the window),
// and hands the renderer fewer of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "harness/Harness.h"
#include "run/SurviveScene.h"
#include "services/ScreenShape.h"

namespace {

constexpr engine::Size kPhone{1688, 780};
// These insets leave a safe area of 1500 by 738 in the window, so there are bands at both sides
// and along the bottom.
constexpr engine::Insets kNotch{94, 0, 94, 42};

struct Shape {
  const char* name;
  bool keep;
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

// The proportions setting is static and outlives a test, so the constructor sets it for both
// shapes rather than relying on a default.
class RunCulling : public testing::TestWithParam<Shape> {
 protected:
  RunCulling() : harness(options()) {
    harness.engine().setSafeInsets(kNotch);
    ScreenShape::setKeepProportions(GetParam().keep);
  }
  // Static because it supplies the harness's constructor argument, before the harness member
  // exists.
  static harness::Options options() {
    harness::Options o;
    o.window = kPhone;
    return o;
  }
  struct Frame {
    std::vector<uint32_t> pixels;
    int quads = 0;
  };
  // Draws without stepping the engine, so two calls in a row show the same moment of the run and
  // differ in culling alone.
  Frame drawn(bool culling) {
    engine::Engine& e = harness.engine();
    e.setCulling(culling);
    e.draw();
    auto& backend = dynamic_cast<engine::SdlBackend&>(e.backend());
    Frame frame;
    frame.quads = backend.lastFrameStats().quads;
    engine::Color4B c;
    for (int y = 0; y < static_cast<int>(kPhone.height); ++y)
      for (int x = 0; x < static_cast<int>(kPhone.width); ++x) {
        EXPECT_TRUE(backend.readPixel(x, y, c));
        // Packs a pixel as red, green, blue, alpha from the high byte down, so one comparison
        // covers all four: {200, 30, 40, 255} becomes 0xC81E28FF. Widening before the shift keeps
        // a red of 128 or more out of the sign bit of an int.
        frame.pixels.push_back(uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 |
                               c.a);
      }
    return frame;
  }
  harness::Harness harness;
};

INSTANTIATE_TEST_SUITE_P(Fits, RunCulling,
                         testing::Values(Shape{"exact", false}, Shape{"kept", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RunCulling, TheFrameIsTheSameWithFewerQuads) {
  harness.show(SurviveScene::scene());
  harness.step();
  harness.tap({480, 450});
  for (int second = 1; second <= 12; ++second) {
    harness.advance(1);
    auto* run = harness.find<SurviveScene>();
    ASSERT_NE(run, nullptr);
    run->lives = 99;  // nothing ends the run meanwhile
    // Frames are compared at 4, 8 and 12 seconds; the other seconds just keep the run going and
    // top up its lives.
    if (second % 4 != 0) continue;
    SCOPED_TRACE("after " + std::to_string(second) + " s");
    const Frame culled = drawn(true);
    const Frame whole = drawn(false);
    EXPECT_LT(culled.quads, whole.quads);
    // Rules out a match between two frames in which culling dropped everything.
    EXPECT_GT(culled.quads, 0);
    // Counts mismatches over about 1.3 million pixels and asserts once, so a bad frame gives one
    // figure instead of a flood of failures.
    size_t differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i)
      differing += culled.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differing, 0u);
  }
}

}  // namespace
