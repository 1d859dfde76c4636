// The pause menu over a run: resume and Back carry on where the run stopped, try again starts
// a fresh run of the paused stage, main menu goes home, and each pause builds a new screen.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "menus/HomeScene.h"
#include "overlays/PauseMenu.h"
#include "run/VedaVarur.h"
#include "run/VidevoScene.h"
#include "run_fixture.h"
#include "scenery/DuveDuriduzeda.h"
#include "scenery/VidevoBackground.h"
#include "services/AssetCatalog.h"
#include "services/SaveKeys.h"

namespace {

constexpr float kFade = 0.5f;

class PauseTest : public RunFixture {
 protected:
  // Pushes the pause menu over the running screen for `level`.
  PauseMenu* pause(int level = 1) {
    harness.engine().pushScene(PauseMenu::sceneWithLevel(level));
    harness.step();
    return harness.find<PauseMenu>();
  }
  // Design point of the pause menu's button `index` (0 resume, 1 try again, 2 main menu).
  engine::Vec2 buttonPoint(const PauseMenu& menu, size_t index) {
    const auto& items = menu.menu->children();
    EXPECT_LT(index, items.size());
    return menu.menu->position() + items.at(index)->position();
  }
};

TEST_F(PauseTest, PauseFreezesTheRunAndResumeGoesOnWhereItStopped) {
  struct Case {
    const char* name;
    bool byBackKey;
  };
  for (const Case& c : {Case{"resume button", false}, Case{"Back key", true}}) {
    SCOPED_TRACE(c.name);
    open();
    startRun();
    harness.advance(1);
    PauseMenu* menu = pause();
    ASSERT_NE(menu, nullptr);
    const float pausedX = hero().position().x;
    harness.advance(1);
    EXPECT_EQ(hero().position().x, pausedX);

    const int sounds = effects(assets::kButtonMp3);
    if (c.byBackKey)
      harness.back();
    else
      harness.tap(buttonPoint(*menu, 0));
    harness.step();
    EXPECT_EQ(harness.engine().screenCount(), 1u);
    EXPECT_EQ(harness.find<SurviveScene>(), run);
    EXPECT_EQ(effects(assets::kButtonMp3), sounds + 1);
    harness.advance(0.5f);
    EXPECT_GT(hero().position().x, pausedX);
  }
}

TEST_F(PauseTest, EachStageShowsItsSceneryAndTryAgainStartsAFreshRunOfIt) {
  struct Case {
    int level;
    const std::type_info& background;
    const std::type_info& scene;
  };
  const Case cases[] = {{1, typeid(SurviceBackground), typeid(SurviveScene)},
                        {2, typeid(VidevoBackground), typeid(VidevoScene)},
                        {3, typeid(DuveDuriduzeda), typeid(VedaVarur)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    open();
    startRun();
    harness.advance(0.5f);
    engine::RefPtr<SurviveScene> paused(run);
    PauseMenu* menu = pause(c.level);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pausedStage, c.level);
    ASSERT_NE(menu->stageBackground, nullptr);
    EXPECT_EQ(typeid(*menu->stageBackground), c.background);
    EXPECT_TRUE(harness.savePng("overlays_pause_" + std::to_string(c.level) + ".png"));

    constexpr int mana = 10;
    SaveKeys::write(SaveKeys::kCurrentMana, mana);
    harness.tap(buttonPoint(*menu, 1));
    harness.advance(kFade + 0.1f);
    // The new run starts at once: no stage select, no MP spent.
    EXPECT_EQ(SaveKeys::read(SaveKeys::kCurrentMana), mana);
    EXPECT_EQ(harness.engine().screenCount(), 1u);
    auto* fresh = harness.find<SurviveScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, paused.get());
    EXPECT_EQ(typeid(*fresh), c.scene);
    EXPECT_EQ(fresh->stageNumber, c.level);
    EXPECT_EQ(fresh->playState, SurviveScene::kWaiting);

    // The paused run is gone for good: it no longer steps and nothing but this test holds it.
    const float oldX = paused->hero->position().x;
    harness.advance(0.5f);
    EXPECT_FALSE(paused->isRunning());
    EXPECT_EQ(paused->hero->position().x, oldX);
    EXPECT_EQ(paused->referenceCount(), 1);
  }
}

TEST_F(PauseTest, MainMenuGoesHomeAndLeavesTheRun) {
  startRun();
  PauseMenu* menu = pause();
  ASSERT_NE(menu, nullptr);
  const int sounds = effects(assets::kButtonMp3);
  harness.tap(buttonPoint(*menu, 2));
  harness.advance(kFade + 0.1f);
  EXPECT_EQ(harness.engine().screenCount(), 1u);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
  EXPECT_EQ(harness.find<SurviveScene>(), nullptr);
  EXPECT_GE(effects(assets::kButtonMp3), sounds + 1);
}

TEST_F(PauseTest, EveryPauseBuildsANewScreenWhoseSceneryStartsAgain) {
  startRun();
  PauseMenu* first = pause();
  ASSERT_NE(first, nullptr);
  auto* scenery = dynamic_cast<SurviceBackground*>(first->stageBackground.get());
  ASSERT_NE(scenery, nullptr);
  EXPECT_TRUE(scenery->autoRunning);
  const float startX = scenery->groundTileA->position().x;
  harness.advance(1);
  EXPECT_LT(scenery->groundTileA->position().x, startX);

  harness.back();
  harness.step();
  PauseMenu* second = pause();
  ASSERT_NE(second, nullptr);
  auto* again = dynamic_cast<SurviceBackground*>(second->stageBackground.get());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->groundTileA->position().x, startX);
}

}  // namespace
