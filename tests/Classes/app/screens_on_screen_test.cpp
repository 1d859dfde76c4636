// What the player needs to see lies wholly on the screen: the run's buttons with the skill
// button's charge count, the MP bar inside its gauge, and an MP count that reads on the bar
// whatever its fill.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/RenderQueue.h"
#include "harness/Harness.h"
#include "menus/LevelScene.h"
#include "run/SurviveScene.h"
#include "services/ReferenceTime.h"
#include "services/SaveKeys.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The node's content box on the screen.
Rect onScreen(const engine::Node& node) {
  const engine::Size s = node.contentSize();
  const Vec2 a = node.toWorld({0, 0}), b = node.toWorld({s.width, s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool inside(const Rect& box, const Rect& within) {
  return box.origin.x >= within.origin.x && box.origin.y >= within.origin.y &&
         box.origin.x + box.size.width <= within.origin.x + within.size.width &&
         box.origin.y + box.size.height <= within.origin.y + within.size.height;
}

std::string describe(const Rect& r) {
  return "(" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + ") " +
         std::to_string(r.size.width) + " x " + std::to_string(r.size.height);
}

constexpr Rect kScreen{0, 0, 960, 640};
// The gauge the MP bar slides in: "level-mp1.png" (150 x 20 at scale 1.2) at (845, 595).
constexpr Rect kGauge{755, 583, 180, 24};

TEST(OnScreen, TheRunsButtonsAndTheSkillCountLieWhollyOnTheScreen) {
  harness::Harness harness;
  harness.show(SurviveScene::scene());
  auto* run = harness.find<SurviveScene>();
  ASSERT_NE(run, nullptr);
  harness.tap({480, 450});
  const engine::Node* controls[] = {run->pauseButton.get(), run->attackButton.get(),
                                    run->jumpButton.get(), run->skillButton.get(),
                                    run->skillLabel.get()};
  for (const engine::Node* control : controls) {
    ASSERT_TRUE(control->visible());
    EXPECT_TRUE(inside(onScreen(*control), kScreen)) << describe(onScreen(*control));
  }
  EXPECT_TRUE(inside(onScreen(*run->skillLabel), onScreen(*run->skillButton)))
      << "the charge count on its button";
}

class Gauge : public ::testing::TestWithParam<int> {
 protected:
  LevelScene* openWithMP(int mp) {
    SaveKeys::write(SaveKeys::kCurrentMana, mp);
    ReferenceTime::write(harness.engine().clock().now());
    harness.show(LevelScene::scene());
    harness.advance(0.6f);  // the bar's slide
    return harness.find<LevelScene>();
  }
  // Pixels of the last frame inside `box` lighter than 200 and darker than 60 (of 255).
  void countShades(const Rect& box, int& light, int& dark) {
    auto& backend = dynamic_cast<engine::SdlBackend&>(harness.engine().backend());
    light = dark = 0;
    for (int x = static_cast<int>(box.origin.x); x < box.origin.x + box.size.width; ++x)
      for (int y = static_cast<int>(box.origin.y); y < box.origin.y + box.size.height; ++y) {
        engine::Color4B c;
        ASSERT_TRUE(backend.readPixel(x, 640 - 1 - y, c));
        const int luma = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
        light += luma > 200;
        dark += luma < 60;
      }
  }

  harness::Harness harness;
};

TEST_P(Gauge, TheBarShowsOnlyInsideItsGaugeAndTheCountReadsOnIt) {
  const int mp = GetParam();
  LevelScene* level = openWithMP(mp);
  ASSERT_NE(level, nullptr);
  // Where the rules put the bar: x 995 empty, x 845 full.
  EXPECT_FLOAT_EQ(level->mpBar->x(), static_cast<float>(995 - mp * 150 / 15));
  engine::RenderQueue queue;
  level->mpBar->draw(queue, level->mpBar->nodeToWorld());
  for (const auto& quad : queue.quads())
    for (const auto& v : quad.v) {
      EXPECT_GE(v.pos.x, kGauge.origin.x - 0.01f);
      EXPECT_LE(v.pos.x, kGauge.origin.x + kGauge.size.width + 0.01f);
    }

  harness.engine().draw();
  int light = 0, dark = 0;
  countShades(onScreen(*level->mpLabel), light, dark);
  EXPECT_GT(light, 40) << "light glyphs";
  EXPECT_GT(dark, 40) << "edged in dark";
}

INSTANTIATE_TEST_SUITE_P(Fills, Gauge, ::testing::Values(0, 1, 8, 15),
                         [](const auto& info) { return "MP" + std::to_string(info.param); });

}  // namespace
