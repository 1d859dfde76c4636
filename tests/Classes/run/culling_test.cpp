// A run on a phone with a notch draws the same frame whether or not the quads that cannot
// change a pixel are left out (the faded-out hurt flash, scenery scrolled past the window),
// and hands the renderer fewer of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "harness/Harness.h"
#include "phone_fixture.h"
#include "run/SurviveScene.h"

namespace {

class RunCulling : public PhoneFixture {
 protected:
  struct Frame {
    std::vector<uint32_t> pixels;
    int quads = 0;
  };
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
        frame.pixels.push_back(uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 |
                               c.a);
      }
    return frame;
  }
};

INSTANTIATE_TEST_SUITE_P(Fits, RunCulling, testing::ValuesIn(kPhoneFits), phoneFitName);

TEST_P(RunCulling, TheFrameIsTheSameWithFewerQuads) {
  harness.show(SurviveScene::scene());
  harness.step();
  playRun(12, [this](SurviveScene&, int second) {
    if (second % 4 != 0) return;
    SCOPED_TRACE("after " + std::to_string(second) + " s");
    const Frame culled = drawn(true);
    const Frame whole = drawn(false);
    EXPECT_LT(culled.quads, whole.quads);
    EXPECT_GT(culled.quads, 0);
    size_t differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i)
      differing += culled.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differing, 0u);
  });
}

}  // namespace
