// The run waits frozen for the first touch; the first touch starts it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SpriteDocumentCache.h"
#include "engine/core/TextureCache.h"
#include "menus/HomeScene.h"
#include "overlays/PauseMenu.h"
#include "run_fixture.h"
#include "services/AssetCatalog.h"
#include "services/SaveKeys.h"

namespace {

using engine::Key;

// Checks a run from its opening to its first touch and shortly after. The fixture opens a run that
// waits, with the hero and background standing still, and startRun() gives the touch that sets it
// going. Tests of stored values write them and call open() again, because a run takes them over
// while it is being set up. Sounds are counted, which shows both that an input was answered and
// that it was answered once.
class RunStart : public RunFixture {};

TEST_F(RunStart, NothingMovesBeforeTheFirstTouch) {
  harness.advance(2);
  EXPECT_EQ(run->playState, SurviveScene::kWaiting);
  EXPECT_EQ(hero().position(), engine::Vec2(160, 138));
  EXPECT_EQ(run->playLayer->position(), engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(run->background->groundTileA->x(), 480);
  EXPECT_FLOAT_EQ(run->background->farTileA->x(), 480);
  EXPECT_EQ(run->runScore, 0);
  EXPECT_EQ(run->waveLabel->text(), "Tap to Start !!!");
}

TEST_F(RunStart, OnlyThePauseButtonAnswersBeforeTheFirstTouch) {
  // The tap lands on a button, so it must not also count as the touch that starts the run.
  harness.tap(kPausePoint);
  EXPECT_EQ(effects(assets::kButtonMp3), 1);
  EXPECT_NE(harness.find<PauseMenu>(), nullptr);
  EXPECT_EQ(run->playState, SurviveScene::kWaiting);
  EXPECT_EQ(effects(assets::kStartMp3), 0);
}

// Without a pointer, the first key starts the run as the first touch would; that key does
// not also fire, fly or swing, because its button was not out yet when it went down.
TEST_F(RunStart, TheFirstKeyOnlyStartsTheRun) {
  for (Key key : {Key::Space, Key::J, Key::Enter, Key::K, Key::Right}) {
    // A new waiting run for each key, since only the first key of a run is special.
    open();
    harness.keyDown(key);
    EXPECT_EQ(run->playState, SurviveScene::kRunning) << static_cast<int>(key);
    // The key stays down while the buttons come out. A button that looked only at whether its key
    // is held would fire, swing or fly during these 20 steps.
    harness.step(20);
    harness.keyUp(key);
    EXPECT_EQ(effects(assets::kFireMp3), 0);
    EXPECT_EQ(effects(assets::kLaserMp3), 0);
    EXPECT_TRUE(run->bullets.empty());
    EXPECT_EQ(run->skillCharges, 5);
    // 138 is the hero's resting height; half a pixel is left for rounding.
    EXPECT_LE(hero().y(), 138.5f) << "no flight";
  }
}

TEST_F(RunStart, ThePauseKeyPausesAWaitingRunWithoutStartingIt) {
  harness.keyDown(Key::P);
  harness.keyUp(Key::P);
  EXPECT_NE(harness.find<PauseMenu>(), nullptr);
  // Closing the menu must return to the waiting state, not to a running game.
  harness.back();
  EXPECT_EQ(run->playState, SurviveScene::kWaiting);
}

TEST_F(RunStart, ButtonsAreHiddenAndDisabledUntilTheRunStarts) {
  for (auto* button : {run->attackButton.get(), run->jumpButton.get(), run->skillButton.get()}) {
    EXPECT_FALSE(button->visible());
    EXPECT_FALSE(button->isEnabled());
  }
  // Pause is the one button that is live from the start, so a waiting run can be paused.
  EXPECT_TRUE(run->pauseButton->visible());
  EXPECT_TRUE(run->pauseButton->isEnabled());

  startRun();
  for (auto* button : {run->attackButton.get(), run->jumpButton.get(), run->skillButton.get()}) {
    EXPECT_TRUE(button->visible());
    EXPECT_TRUE(button->isEnabled());
  }
}

TEST_F(RunStart, FirstTouchShowsWaveOneAndPlaysTheStartSound) {
  startRun();
  EXPECT_EQ(run->playState, SurviveScene::kRunning);
  EXPECT_EQ(run->waveLabel->text(), "WAVE 1");
  EXPECT_EQ(run->waveLabel->color(), (engine::Color3B{255, 255, 0}));
  EXPECT_FLOAT_EQ(run->waveLabel->scale(), 2);
  EXPECT_TRUE(run->waveLabel->visible());
  EXPECT_EQ(effects(assets::kStartMp3), 1);
  EXPECT_EQ(hero().body->animation()->name(), assets::anim::kHeroRun);
  // The start point is where the hero stood at the touch; distance is measured from it, not from x
  // = 0.
  EXPECT_FLOAT_EQ(run->startX, 160);

  // It rises 50 px in half a second and has faded out after two.
  harness.advance(0.5f);
  EXPECT_NEAR(run->waveLabel->y(), 370, 0.5f);
  // 0.5 + 1.6 = 2.1 s, just past the end of the fade.
  harness.advance(1.6f);
  EXPECT_EQ(run->waveLabel->opacity(), 0);
}

TEST_F(RunStart, LaterTouchesChangeNothing) {
  startRun();
  harness.tap(kOpenField);
  harness.tap(kOpenField);
  // A second start would play the sound again, so a count of 1 shows that the two taps were not
  // taken as starts.
  EXPECT_EQ(effects(assets::kStartMp3), 1);
  EXPECT_EQ(run->playState, SurviveScene::kRunning);
}

TEST_F(RunStart, SetUpReadsTheLedgerAndTheStore) {
  // Level 3 gives five lives, while a fresh game has three.
  SaveKeys::write(SaveKeys::kLifeLevel, 3);
  SaveKeys::write(SaveKeys::kCoins, 42);
  SaveKeys::write(SaveKeys::kBestScore, 321.5f);
  // The last score loses its fraction, 77.9 becoming 77, while the best score keeps its own as
  // 321.5.
  SaveKeys::write(SaveKeys::kLastScore, 77.9f);
  SaveKeys::write(SaveKeys::kKillBoss, 4);
  // The fixture's first run was set up before these writes, so a new one has to be opened to see
  // them.
  open();
  EXPECT_EQ(run->lives, 5);
  EXPECT_EQ(run->livesLabel->text(), "5");
  EXPECT_EQ(run->coinCount, 42);
  EXPECT_EQ(run->coinLabel->text(), "42");
  EXPECT_FLOAT_EQ(run->bestScore, 321.5f);
  EXPECT_EQ(run->lastScore, 77);
  EXPECT_EQ(run->bossKills, 4);
  EXPECT_EQ(run->skillLabel->text(), "5");
  EXPECT_EQ(run->levelLabel->text(), "1");
  EXPECT_EQ(run->scoreLabel->text(), "0");
  EXPECT_EQ(harness.audio().music(), assets::kPlayMp3);
}

// Nothing is written here, so these are the values a run falls back on when the store is empty.
TEST_F(RunStart, FreshGameStartsWithTheLowestLedgerValues) {
  EXPECT_EQ(run->lives, 3);
  EXPECT_EQ(run->coinCount, 0);
  EXPECT_EQ(run->bestScore, 0);
  EXPECT_EQ(run->lastScore, 0);
  EXPECT_EQ(run->bossKills, 0);
  EXPECT_EQ(run->stageNumber, 1);
  EXPECT_FLOAT_EQ(run->runSpeed, 300);
  EXPECT_FLOAT_EQ(hero().speed, 300);
}

// The orders decide what covers what: the HUD at 999 lies over the play layer at 99, and within
// that layer the hero has order 5.
TEST_F(RunStart, NodeTreeKeepsTheLayersInTheirOrder) {
  EXPECT_EQ(run->background->zOrder(), 0);
  EXPECT_EQ(run->playLayer->zOrder(), 99);
  EXPECT_EQ(run->waveLabel->zOrder(), 4);
  EXPECT_EQ(run->damageFlash->zOrder(), 7);
  EXPECT_EQ(run->bestBanner->zOrder(), 7);
  EXPECT_EQ(run->hudLayer->zOrder(), 999);
  EXPECT_EQ(hero().parent(), run->playLayer.get());
  EXPECT_EQ(hero().zOrder(), 5);
  EXPECT_EQ(run->markerLine->zOrder(), 2);
  EXPECT_EQ(run->transformItem->zOrder(), 4);
  EXPECT_EQ(run->rocket->zOrder(), 4);
  // The item and the rocket exist from the start and are only hidden; showing one later needs no
  // new node.
  EXPECT_FALSE(run->transformItem->visible());
  EXPECT_FALSE(run->rocket->visible());
  // The jump button has a menu of its own, apart from the one that holds the attack button.
  EXPECT_EQ(run->jumpButton->parent(), run->jumpMenu.get());
  EXPECT_EQ(run->attackButton->parent(), run->buttonMenu.get());
  EXPECT_EQ(run->damageFlash->opacity(), 0);
  EXPECT_EQ(run->bestBanner->opacity(), 0);
}

TEST_F(RunStart, BackKeyGoesHomeInTheMiddleOfARunWithTheButtonSound) {
  startRun();
  harness.advance(1);
  harness.back();
  EXPECT_EQ(effects(assets::kButtonMp3), 1);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
  // The run must be gone as well as the home screen present, which shows that the change of scene
  // has finished.
  EXPECT_EQ(harness.find<SurviveScene>(), nullptr);
}

// The run is not started here, so the sheets must already be in memory while it waits.
TEST_F(RunStart, SheetsOfTheStagesEnemiesAndBossAreLoadedBeforeTheRun) {
  auto& documents = harness.engine().documents();
  struct Sheet {
    const char* document;
    const char* sheet;
  };
  for (const Sheet& s : {Sheet{assets::kBossPshs, assets::sheet::kVorozu},
                         Sheet{assets::kEnemiesPshs, assets::sheet::kRoboRun},
                         Sheet{assets::kEnemiesPshs, assets::sheet::kPhithuyen},
                         Sheet{assets::kEnemiesPshs, assets::sheet::kRoboBig},
                         Sheet{assets::kEnemiesPshs, assets::sheet::kRoboJump1},
                         Sheet{assets::kEnemiesPshs, assets::sheet::kFire}}) {
    const engine::SpriteDocument* document = documents.document(s.document);
    // Stops the test on a missing document, since the next line dereferences it.
    ASSERT_NE(document, nullptr) << s.document;
    EXPECT_TRUE(harness.engine().textures().contains(document->sheets.at(s.sheet).image))
        << s.sheet;
  }
}

}  // namespace
