// The scrolling stage background: layout, wrap lines, band speeds, dusk tint and auto-run.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Texture.h"
#include "harness/Harness.h"
#include "overlays/PauseMenu.h"
#include "run/SurviveScene.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"
#include "scenery/DuveDuriduzeda.h"
#include "scenery/SurviceBackground.h"
#include "scenery/VidevoBackground.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"

namespace {

using engine::Engine;
using engine::RefPtr;
using engine::Sprite;

// Checks the scrolling scenery at two levels. The lighter tests place a bare background in an
// empty scene and drive it directly, comparing tile positions, pictures and tints with worked
// values. The seam tests open real screens, hide all but the ground and read drawn pixels to look
// for gaps. Both rest on the same scheme: a band is a pair of tiles side by side, moved left
// together, and a tile that reaches its line jumps right past its partner on a later update.
class Background : public ::testing::Test {
 protected:
  // Can be called again within a test to replace the background that SetUp made, which is how the
  // layout tests bring in other stages.
  void show(const RefPtr<SurviceBackground>& made) {
    background = made;
    auto scene = engine::Scene::create();
    scene->addChild(background);
    harness.show(scene);
  }
  void SetUp() override { show(SurviceBackground::create()); }

  harness::Harness harness;
  // Declared after the harness, so it is released first, while the harness still exists.
  RefPtr<SurviceBackground> background;
};

// A sprite without a texture gives an empty string, so the comparison fails with a readable
// message instead of following a null pointer.
std::string picture(const Sprite& sprite) {
  return sprite.texture() ? sprite.texture()->file() : "";
}

struct Layout {
  const char* name;
  // A factory instead of a finished background, because the parameter values are built before any
  // fixture and its harness exist.
  std::function<RefPtr<SurviceBackground>()> make;
  const char* backdrop;
  const char* far;
  const char* middle;
  const char* ground;
  // The one position that differs between the stages; the others are fixed in the test.
  float farY;
};

class BackgroundLayout : public Background, public ::testing::WithParamInterface<Layout> {};

TEST_P(BackgroundLayout, SetsUpTheSevenPicturesOfItsStage) {
  const Layout& stage = GetParam();
  show(stage.make());
  const SurviceBackground& b = *background;
  EXPECT_EQ(b.backdrop->position(), engine::Vec2(480, 320));
  EXPECT_EQ(b.farTileA->position(), engine::Vec2(480, stage.farY));
  // The second tile sits one tile pitch to the right of the first: 1710 for the far and middle
  // bands, 960 for the ground.
  EXPECT_EQ(b.farTileB->position(), engine::Vec2(480 + 1710, stage.farY));
  EXPECT_EQ(b.midTileA->position(), engine::Vec2(480, 40));
  EXPECT_EQ(b.midTileB->position(), engine::Vec2(480 + 1710, 40));
  EXPECT_EQ(b.groundTileA->position(), engine::Vec2(480, 0));
  EXPECT_EQ(b.groundTileB->position(), engine::Vec2(480 + 960, 0));
  // The anchor is the middle of the lower edge, so x is a tile's centre and y its bottom.
  for (const Sprite* tile : {b.farTileA.get(), b.midTileB.get(), b.groundTileA.get()})
    EXPECT_EQ(tile->anchor(), engine::Vec2(0.5f, 0));
  EXPECT_EQ(picture(*b.backdrop), stage.backdrop);
  for (const Sprite* tile : {b.farTileA.get(), b.farTileB.get()})
    EXPECT_EQ(picture(*tile), stage.far);
  for (const Sprite* tile : {b.midTileA.get(), b.midTileB.get()})
    EXPECT_EQ(picture(*tile), stage.middle);
  for (const Sprite* tile : {b.groundTileA.get(), b.groundTileB.get()})
    EXPECT_EQ(picture(*tile), stage.ground);
  // Drawn back to front: backdrop, far band, middle band, ground band.
  const auto& kids = b.children();
  // Children are drawn in this order, so checking where the bands begin and end is enough to catch
  // a swapped one.
  ASSERT_EQ(kids.size(), 7u);
  EXPECT_EQ(kids[0].get(), b.backdrop.get());
  EXPECT_EQ(kids[1].get(), b.farTileA.get());
  EXPECT_EQ(kids[3].get(), b.midTileA.get());
  EXPECT_EQ(kids[6].get(), b.groundTileB.get());
  EXPECT_FALSE(b.autoRunning);
  EXPECT_EQ(b.tintStep, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BackgroundLayout,
    ::testing::Values(
        Layout{"Vivo", [] { return RefPtr<SurviceBackground>(SurviceBackground::create()); },
               assets::kSuvBg1Jpg, assets::kBg3Png, assets::kBg2Png, assets::kBg4Bottom2Png, 220},
        Layout{"Videvo", [] { return RefPtr<SurviceBackground>(VidevoBackground::create()); },
               assets::kVidevoSuvBg1Png, assets::kVidevoBg3Png, assets::kVidevoBg2Png,
               assets::kBg4Bottom2Png, 180},
        Layout{"Vedu", [] { return RefPtr<SurviceBackground>(DuveDuriduzeda::create()); },
               assets::kCellSuvBg1Png, assets::kVidevoBg3Png, assets::kCellBg2Png,
               assets::kCellBottom2Png, 260}),
    [](const auto& info) { return std::string(info.param.name); });

struct Wrap {
  const char* tile;
  // A pointer to the member picks the tile by parameter, so a single test body serves all six
  // tiles.
  RefPtr<Sprite> SurviceBackground::*member;
  float at;
  float after;
};

class BackgroundWrap : public Background, public ::testing::WithParamInterface<Wrap> {};

TEST_P(BackgroundWrap, TileWrapsOnlyAtOrLeftOfItsLine) {
  Sprite& tile = *(background.get()->*GetParam().member);
  // The odd height of 77 shows that a wrap changes x and leaves y alone.
  tile.setPosition(GetParam().at, 77);
  background->update(Engine::kStep);
  EXPECT_FLOAT_EQ(tile.x(), GetParam().after);
  EXPECT_FLOAT_EQ(tile.y(), 77);
}

// Far and middle tiles wrap at -857 and move by 3418, ground tiles wrap at -482 and move by 1920.
// The rows ending in "short" stop 0.1 px before the line and must stay put. The last row puts a
// ground tile at the other bands' line to prove that it still uses its own distance, ending at
// 1063.
INSTANTIATE_TEST_SUITE_P(
    Lines, BackgroundWrap,
    ::testing::Values(Wrap{"farA", &SurviceBackground::farTileA, -857, -857 + 3418},
                      Wrap{"farB", &SurviceBackground::farTileB, -857, -857 + 3418},
                      Wrap{"midA", &SurviceBackground::midTileA, -857, -857 + 3418},
                      Wrap{"midB", &SurviceBackground::midTileB, -900, -900 + 3418},
                      Wrap{"farAshort", &SurviceBackground::farTileA, -856.9f, -856.9f},
                      Wrap{"midBshort", &SurviceBackground::midTileB, -856.9f, -856.9f},
                      Wrap{"groundA", &SurviceBackground::groundTileA, -482, -482 + 1920},
                      Wrap{"groundB", &SurviceBackground::groundTileB, -600, -600 + 1920},
                      Wrap{"groundAshort", &SurviceBackground::groundTileA, -481.9f, -481.9f},
                      Wrap{"groundBmid", &SurviceBackground::groundTileB, -857, -857 + 1920}),
    [](const auto& info) { return std::string(info.param.tile); });

// A single update moves a tile by one wrap distance at most. The middle tile starts at -4285,
// lands on -867, which is still past -857, and reaches 2551 with the second update.
TEST_F(Background, TileStillPastItsLineWrapsAgainOnTheNextStepOnly) {
  background->midTileA->setPosition(-857 - 3418 - 10, 40);
  background->groundTileB->setPosition(-482 - 1920 - 10, 0);
  background->update(Engine::kStep);
  EXPECT_FLOAT_EQ(background->midTileA->x(), -867);
  EXPECT_FLOAT_EQ(background->groundTileB->x(), -492);
  background->update(Engine::kStep);
  EXPECT_FLOAT_EQ(background->midTileA->x(), -867 + 3418);
  EXPECT_FLOAT_EQ(background->groundTileB->x(), -492 + 1920);
}

TEST_F(Background, UpdatePosMovesEachBandByItsShare) {
  // The ground takes the full distance, the middle band divides it by 2.5 and the far band by 5.2.
  // For -104 that is 104, 41.6 and 20 px to the left, and the backdrop stays.
  background->updatePos(-104);
  EXPECT_FLOAT_EQ(background->groundTileA->x(), 480 - 104);
  EXPECT_FLOAT_EQ(background->groundTileB->x(), 1440 - 104);
  EXPECT_FLOAT_EQ(background->midTileA->x(), 480 - 104 / 2.5f);
  EXPECT_FLOAT_EQ(background->midTileB->x(), 2190 - 104 / 2.5f);
  EXPECT_FLOAT_EQ(background->farTileA->x(), 480 - 104 / 5.2f);
  EXPECT_FLOAT_EQ(background->farTileB->x(), 2190 - 104 / 5.2f);
  EXPECT_FLOAT_EQ(background->backdrop->x(), 480);
  // No wrap test here: the next step does it.
  background->updatePos(-2000);
  EXPECT_LT(background->groundTileA->x(), -482);
}

// Being on a running screen is not enough to scroll: the bands wait for updatePos or autoRun.
TEST_F(Background, NothingMovesUntilDriven) {
  harness.advance(2);
  EXPECT_FLOAT_EQ(background->groundTileA->x(), 480);
  EXPECT_FLOAT_EQ(background->farTileB->x(), 2190);
}

TEST_F(Background, AutoRunScrollsTheGroundAtAHundredPxPerSecond) {
  background->autoRun();
  EXPECT_TRUE(background->autoRunning);
  harness.advance(1);
  EXPECT_NEAR(background->groundTileA->x(), 480 - 100, 0.05f);
  EXPECT_NEAR(background->midTileA->x(), 480 - 40, 0.05f);
  EXPECT_NEAR(background->farTileA->x(), 480 - 100 / 5.2f, 0.05f);
  // Long enough for every band to wrap.
  harness.advance(60);
  // A tile can overshoot its line by one step's travel, 100 / 60 or about 1.7 px, hence the 2 px
  // allowance.
  for (const Sprite* tile : {background->groundTileA.get(), background->groundTileB.get()})
    EXPECT_GT(tile->x(), -482 - 2);
  // After 61 seconds the ground has travelled about 6100 px and both tiles have wrapped three
  // times, so the second is again to the right of the first by one pitch.
  EXPECT_NEAR(background->groundTileB->x() - background->groundTileA->x(), 960, 0.5f);
}

TEST_F(Background, DuskTintStopsAtStepFifty) {
  struct Case {
    int calls;
    engine::Color3B tint;
  };
  int done = 0;
  // A call lowers red by 4, green by 2 and blue by 1 from white. After 49 calls that is 255 - 196,
  // 255 - 98 and 255 - 49, or {59, 157, 206}; the 50th is the last to change anything.
  for (const Case& k :
       {Case{1, {251, 253, 254}}, Case{49, {59, 157, 206}}, Case{50, {55, 155, 205}},
        Case{51, {55, 155, 205}}, Case{80, {55, 155, 205}}}) {
    // The count carries over between cases, so the numbers are totals: the second case adds 48
    // calls to the first one's single call.
    for (; done < k.calls; ++done) background->changeBG();
    EXPECT_EQ(background->tintStep, std::min(k.calls, 50));
    for (const Sprite* tile : {background->midTileA.get(), background->midTileB.get(),
                               background->farTileA.get(), background->farTileB.get()})
      EXPECT_EQ(tile->color(), k.tint) << k.calls;
  }
  const engine::Color3B white{255, 255, 255};
  EXPECT_EQ(background->groundTileA->color(), white);
  EXPECT_EQ(background->groundTileB->color(), white);
  EXPECT_EQ(background->backdrop->color(), white);
}

// The ground band covers the bottom of the screen in every drawn frame, also in the frame in
// which a tile wraps, at every speed of a run and when the band scrolls by itself.
enum class Where { Run, Pause, ResultPanel };

struct SeamCase {
  Where where;
  // Read for the Run cases alone; the pause and result cases pass 0.
  float speed;  // the hero's, on the run
};

class GroundSeam : public ::testing::TestWithParam<std::tuple<int, SeamCase>> {
 protected:
  static RefPtr<engine::Scene> runOf(int stage) {
    if (stage == 2) return VidevoScene::scene();
    if (stage == 3) return VedaVarur::scene();
    return SurviveScene::scene();
  }
  // Opens the case's screen; returns its background.
  SurviceBackground* open(int stage, const SeamCase& c) {
    harness.show(runOf(stage));
    auto* run = harness.find<SurviveScene>();
    harness.tap({480, 450});
    if (c.where == Where::Run) {
      run->lives = 1000000;  // nothing may end this run
      run->hero->speed = c.speed;
      return run->background.get();
    }
    if (c.where == Where::Pause) {
      harness.tap(ButtonLayout::kPause);
      auto* pause = harness.find<PauseMenu>();
      return pause ? dynamic_cast<SurviceBackground*>(pause->stageBackground.get()) : nullptr;
    }
    // Scripted before the life is set to 0, so that the draw made at the run's end finds it.
    harness.engine().random().script({0});  // no bonus game
    run->setLife(0);
    // Gives the run time to end and its result panel time to come in before scrolling is measured.
    harness.advance(3.6f);
    return run->background.get();
  }
  // Only the ground band stays, so that any strip it leaves open shows the black behind.
  static void keepOnlyTheGround(SurviceBackground& b) {
    for (Sprite* other :
         {b.backdrop.get(), b.farTileA.get(), b.farTileB.get(), b.midTileA.get(), b.midTileB.get()})
      other->setVisible(false);
  }
  // The open strip at the screen's right edge, in pixels, of the frame drawn now.
  int openStripAtTheRight() {
    harness.engine().draw();
    // Pixels can be read back from this backend; with another one the reference cast throws and
    // the test fails.
    auto& backend = dynamic_cast<engine::SdlBackend&>(harness.engine().backend());
    int open = 0;
    for (int x = 959; x >= 940; --x) {
      engine::Color4B c{};
      if (!backend.readPixel(x, 639, c) || c.r + c.g + c.b > 0) break;
      ++open;
    }
    return open;
  }

  harness::Harness harness;
};

TEST_P(GroundSeam, TheGroundBandCoversTheScreenInEveryDrawnFrame) {
  const auto& [stage, c] = GetParam();
  SurviceBackground* b = open(stage, c);
  ASSERT_NE(b, nullptr);
  keepOnlyTheGround(*b);
  // Confirms that the ground covers the edge before anything moves, so a later failure comes from
  // scrolling.
  ASSERT_EQ(openStripAtTheRight(), 0);
  // Through two wraps of the ground tiles, drawing every frame around each of them.
  int wraps = 0;
  for (int frame = 0; frame < 20000 && wraps < 2; ++frame) {
    const float before = std::min(b->groundTileA->x(), b->groundTileB->x());
    harness.step();
    const float after = std::min(b->groundTileA->x(), b->groundTileB->x());
    // Scrolling lowers the smaller x from step to step. It rises when the left tile jumps right
    // and its partner becomes the leftmost, for instance from -482 to about 478, and that marks a
    // wrap.
    if (after > before) ++wraps;
    // The pair's right end is nearest the screen edge just before a wrap, so drawing is limited to
    // those frames. Taking both values keeps the wrapping frame itself in, since its new x is
    // already large.
    if (std::min(before, after) < -400) {
      ASSERT_EQ(openStripAtTheRight(), 0) << "frame " << frame << ", ground at " << after;
    }
  }
  // Fails if the frame limit ran out first, in which case too few wraps would have been examined.
  EXPECT_EQ(wraps, 2);
}

// Builds names such as VidevoRun1200. Test names within a suite must be unique, so the speed is
// added where one stage has several Run cases. The empty first entry lets stages count from 1.
std::string seamCaseName(const ::testing::TestParamInfo<std::tuple<int, SeamCase>>& info) {
  const auto& [stage, c] = info.param;
  const char* stages[] = {"", "Vivo", "Videvo", "Vedu"};
  if (c.where == Where::Pause) return std::string(stages[stage]) + "Pause";
  if (c.where == Where::ResultPanel) return std::string(stages[stage]) + "ResultPanel";
  return std::string(stages[stage]) + "Run" + std::to_string(static_cast<int>(c.speed));
}

// On the run at its speeds (300 px/s at the start, 500 at the most, four times that
// transformed), behind the pause menu and behind the result panel, in every stage.
INSTANTIATE_TEST_SUITE_P(
    Screens, GroundSeam,
    ::testing::Combine(::testing::Values(1, 2, 3),
                       ::testing::Values(SeamCase{Where::Run, 300}, SeamCase{Where::Run, 500},
                                         SeamCase{Where::Run, 1200}, SeamCase{Where::Run, 2000},
                                         SeamCase{Where::Pause, 0},
                                         SeamCase{Where::ResultPanel, 0})),
    seamCaseName);

}  // namespace
