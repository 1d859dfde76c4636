// Every button a finger can press, on every screen and in every phase: its touch area, as far
// as it lies on the screen, is at least the game's least touch area, and no two overlap (a
// finger between two buttons must not press the wrong one).

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "harness/Harness.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "menus/OptionsScene.h"
#include "menus/ScoreboardScene.h"
#include "overlays/OTTLayer.h"
#include "overlays/PauseMenu.h"
#include "run/SurviveScene.h"
#include "scores_fixture.h"
#include "services/ButtonLayout.h"
#include "services/GameOptions.h"

namespace {

using engine::Rect;

Rect overlap(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.origin.x, b.origin.x);
  const float y0 = std::max(a.origin.y, b.origin.y);
  const float x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
  const float y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::string describe(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.origin.x << ", " << r.origin.y << ") " << r.size.width << " x " << r.size.height;
  return out.str();
}

class TouchAreas : public testing::Test {
 protected:
  void check(const std::string& where) {
    SCOPED_TRACE(where);
    const std::vector<Rect> areas = harness.engine().touchAreas();
    EXPECT_FALSE(areas.empty());
    const engine::Size least = harness.engine().minimumTouchSize();
    for (size_t i = 0; i < areas.size(); ++i) {
      // Within float noise of the scaled items' arithmetic.
      EXPECT_GE(areas[i].size.width, least.width - 0.01f) << describe(areas[i]);
      EXPECT_GE(areas[i].size.height, least.height - 0.01f) << describe(areas[i]);
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const Rect both = overlap(areas[i], areas[j]);
        EXPECT_TRUE(both.size.width == 0 || both.size.height == 0)
            << describe(areas[i]) << " overlaps " << describe(areas[j]);
      }
    }
  }

  // A run from its wait for the first touch to its result panel, checked in every phase.
  void walkRun(const std::string& hands) {
    SurviveScene* run = openRun();
    check(hands + "a run waiting for its first touch");
    harness.tap({480, 450});
    harness.advance(0.5f);
    check(hands + "a running run");
    run->skillCharges = 1;
    run->onSkillGay();
    harness.advance(1);
    check(hands + "a running run, the staff used up");
    harness.tap(ButtonLayout::kPause);
    check(hands + "the pause menu");
    harness.back();
    run->setLife(0);
    harness.advance(3.6f);
    check(hands + "the result panel");
  }

  SurviveScene* openRun() {
    harness.show(SurviveScene::scene());
    harness.step();
    return harness.find<SurviveScene>();
  }

  harness::Harness harness;
};

// A finger wants 48 CSS px. The tightest screen the game meets: a phone 390 px high in
// landscape, 21 px of it the home bar's inset, so 369 px for 640 design pixels.
TEST_F(TouchAreas, TheLeastAreaIsAFingersWidthOnASmallPhone) {
  const engine::Size least = harness.engine().minimumTouchSize();
  const float cssPerDesignPixel = 369.0f / 640;
  EXPECT_GE(least.width * cssPerDesignPixel, 48);
  EXPECT_GE(least.height * cssPerDesignPixel, 48);
}

TEST_F(TouchAreas, MenusEveryPageAndEveryPhaseOfARun) {
  harness.show(HomeScene::scene());
  harness.step();
  check("home");

  harness.show(OptionsScene::scene());
  harness.step();
  check("options");

  harness.show(LevelScene::scene());
  harness.step();
  check("stage select");
  harness.tap(ButtonLayout::kMore);
  harness.advance(0.3f);
  check("stage select, the MP shop");

  walkRun("");
}

// Jump on the right, attack and the staff on the left: the buttons' places change, the rule
// does not.
TEST_F(TouchAreas, EveryPhaseOfARunWithSwappedHands) {
  GameOptions::setSwappedHands(true);
  walkRun("swapped hands: ");
  EXPECT_EQ(harness.find<SurviveScene>()->jumpButton->position(), ButtonLayout::kJumpSwapped);
}

TEST_F(TouchAreas, TheBonusCardGame) {
  SurviveScene* run = openRun();
  harness.tap({480, 450});
  run->runScore = 4000;
  harness.engine().random().script({9, 0, 0});  // the bonus is offered; the hidden card a 1
  run->setLife(0);
  harness.advance(3.6f);
  ASSERT_NE(run->bonusLayer, nullptr);
  check("the three cards");
  OTTLayer& game = *run->bonusLayer;
  game.bonusStatus2();
  for (int i = 0; i < 600 && game.verdict == 0; ++i) harness.step();
  harness.advance(0.7f);
  check("the verdict and the close button");
}

TEST_F(TouchAreas, TheScoreBoardsAndTheNameOnTheResultPanel) {
  // A game that sends its runs: the panel has its NAME button, and the boards their entries.
  auto wire = std::make_shared<Wire>();
  ScoreClient client(harness.engine(), std::make_unique<FakeTransport>(wire));
  client.attach();
  harness.show(ScoreboardScene::scene());
  harness.step();
  nlohmann::json entries = nlohmann::json::array();
  for (int i = 0; i < 10; ++i) entries.push_back({{"rank", i + 1}, {"name", "A"}, {"score", 9}});
  for (const ScoreRequest& request : wire->sent)
    wire->answers.push_back({request.id, 200, nlohmann::json{{"entries", entries}}.dump()});
  harness.step();
  check("the score boards, full");

  SurviveScene* run = openRun();
  harness.tap({480, 450});
  run->setLife(0);
  harness.advance(3.6f);
  check("the result panel, asking for the name");
  harness.back();  // no name this time
  harness.step();
  check("the result panel with its NAME button");
}

}  // namespace
