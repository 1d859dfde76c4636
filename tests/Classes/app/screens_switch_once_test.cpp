// Every button that switches screens acts once: two presses that land in the same step (a
// quick double tap during a slow frame) or in two steps in a row leave the screen stack as
// one press would, and no game button can pop the last screen.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "harness/Harness.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "overlays/OTTLayer.h"
#include "overlays/PauseMenu.h"
#include "run/SurviveScene.h"
#include "run/VidevoScene.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"
#include "services/SaveKeys.h"

namespace {

using engine::Vec2;

// Where the presses start.
enum class Start { PausedRun, Run, Home, StageSelect, ResultPanel, BonusGame };
enum class Press { Tap, Key, Back };

struct SwitchCase {
  const char* name;
  Start start;
  Press press;
  Vec2 point = {};  // for taps
  engine::Key key = engine::Key::Unknown;
  // The screen stack once every fade and delay is over.
  size_t screens = 1;
  const char* top = "";
  // "button.mp3" plays for each press that acted (twice for a stage: the choice and the
  // opening; a paid one also sounds the MP it spends).
  int buttonSounds = 1;
  // Where the second press in the next step reaches the screen the first one left showing
  // and acts there: the top screen and sounds then.
  const char* topAfterNextStep = nullptr;
  int soundsAfterNextStep = 0;
};

constexpr Vec2 kOpenField{480, 450};
constexpr Vec2 kPausePoint = ButtonLayout::kPause;
constexpr Vec2 kPlayPoint = ButtonLayout::kPlay;
constexpr Vec2 kVidevoPoint = ButtonLayout::kVidevo;
constexpr Vec2 kVivoPoint = ButtonLayout::kVivo;
constexpr Vec2 kLevelBackPoint = ButtonLayout::kBack;
constexpr Vec2 kRetryPoint = ButtonLayout::kTryAgain;
constexpr Vec2 kPanelHomePoint = ButtonLayout::kMainMenu;
constexpr Vec2 kClosePoint{760, 200};
constexpr Vec2 kFirstCard{200, 200};
// The pause menu's buttons, by their place in its column (0 resume, 1 try again, 2 main menu).
constexpr Vec2 kResume{-1, 0};
constexpr Vec2 kTryAgain{-1, 1};
constexpr Vec2 kMainMenu{-1, 2};

// The class of the running screen's layer.
std::string topName(engine::Scene* scene) {
  if (!scene || scene->children().empty()) return "none";
  engine::Node* layer = scene->children().front().get();
  if (dynamic_cast<VidevoScene*>(layer)) return "VidevoScene";
  if (dynamic_cast<SurviveScene*>(layer)) return "SurviveScene";
  if (dynamic_cast<PauseMenu*>(layer)) return "PauseMenu";
  if (dynamic_cast<HomeScene*>(layer)) return "HomeScene";
  if (dynamic_cast<LevelScene*>(layer)) return "LevelScene";
  return "other";
}

class SwitchOnce : public ::testing::TestWithParam<std::tuple<SwitchCase, bool>> {
 protected:
  void SetUp() override { GameSound::sharedGameSound()->enable(); }

  SurviveScene* startedRun() {
    harness.show(SurviveScene::scene());
    auto* run = harness.find<SurviveScene>();
    harness.tap(kOpenField);
    return run;
  }
  void open(Start start) {
    switch (start) {
      case Start::Run:
        startedRun();
        break;
      case Start::PausedRun:
        startedRun();
        harness.tap(kPausePoint);
        break;
      case Start::Home:
        harness.show(HomeScene::scene());
        harness.step();
        break;
      case Start::StageSelect:
        SaveKeys::write(SaveKeys::kCurrentMana, 15);
        harness.show(LevelScene::scene());
        harness.step();
        break;
      case Start::ResultPanel: {
        SurviveScene* run = startedRun();
        harness.engine().random().script({0});  // no bonus game
        run->setLife(0);
        harness.advance(3.6f);  // the panel has grown to full size
        break;
      }
      case Start::BonusGame: {
        SurviveScene* run = startedRun();
        run->updateScore(4000);
        // The bonus game is offered; the hidden card is a 3, so the first card loses.
        harness.engine().random().script({9, 2});
        run->setLife(0);
        harness.advance(3.6f);
        harness.tap(kFirstCard);
        harness.advance(3.5f);  // the verdict, then the close button's slide
        break;
      }
    }
  }
  Vec2 pointOf(Vec2 point) {
    if (point.x >= 0) return point;
    auto* pause = harness.find<PauseMenu>();
    EXPECT_NE(pause, nullptr);
    if (!pause) return {};
    return pause->menu->position() +
           pause->menu->children().at(static_cast<size_t>(point.y))->position();
  }
  void queuePress(const SwitchCase& c, Vec2 at) {
    if (c.press == Press::Tap) harness.queueTap(at);
    if (c.press == Press::Key) harness.queueKeyPress(c.key);
    if (c.press == Press::Back) harness.queueBack();
  }
  int buttonSounds() { return harness.audio().count("effect", assets::kButtonMp3); }
  int resultPanels() {
    auto* run = harness.find<SurviveScene>();
    int panels = 0;
    if (!run) return 0;
    for (const auto& child : run->children())
      if (dynamic_cast<engine::ColorLayer*>(child.get())) ++panels;
    return panels;
  }

  harness::Harness harness;
};

TEST_P(SwitchOnce, TwoPressesLeaveTheStackAsOnePressWould) {
  const auto& [c, sameStep] = GetParam();
  open(c.start);
  ASSERT_FALSE(harness.engine().inTransition());
  const int sounds = buttonSounds();
  const Vec2 at = c.press == Press::Tap ? pointOf(c.point) : Vec2{};
  queuePress(c, at);
  if (!sameStep) harness.step();
  queuePress(c, at);
  harness.step();
  harness.advance(2.5f);
  const bool actsTwice = !sameStep && c.topAfterNextStep;
  EXPECT_FALSE(harness.engine().ended());
  EXPECT_EQ(harness.engine().screenCount(), c.screens);
  EXPECT_EQ(topName(harness.running()), actsTwice ? c.topAfterNextStep : c.top);
  EXPECT_EQ(buttonSounds() - sounds, actsTwice ? c.soundsAfterNextStep : c.buttonSounds);
  // A paid stage is paid once.
  if (c.start == Start::StageSelect) {
    EXPECT_EQ(SaveKeys::read(SaveKeys::kCurrentMana),
              std::string(c.top) == "VidevoScene" ? 15 - LevelScene::kVidevoCost : 15);
  }
  if (c.start == Start::BonusGame) {
    EXPECT_EQ(resultPanels(), 1);
  }
}

// Each press twice, in one step and in two steps in a row.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SwitchOnce,
    ::testing::Combine(
        ::testing::Values(SwitchCase{.name = "Resume",
                                     .start = Start::PausedRun,
                                     .press = Press::Tap,
                                     .point = kResume,
                                     .top = "SurviveScene"},
                          // After resume, Back in the next step reaches the run, which goes home.
                          SwitchCase{.name = "PauseBack",
                                     .start = Start::PausedRun,
                                     .press = Press::Back,
                                     .top = "SurviveScene",
                                     .topAfterNextStep = "HomeScene",
                                     .soundsAfterNextStep = 2},
                          SwitchCase{.name = "TryAgain",
                                     .start = Start::PausedRun,
                                     .press = Press::Tap,
                                     .point = kTryAgain,
                                     .top = "SurviveScene"},
                          SwitchCase{.name = "MainMenu",
                                     .start = Start::PausedRun,
                                     .press = Press::Tap,
                                     .point = kMainMenu,
                                     .top = "HomeScene"},
                          SwitchCase{.name = "PauseButton",
                                     .start = Start::Run,
                                     .press = Press::Tap,
                                     .point = kPausePoint,
                                     .screens = 2,
                                     .top = "PauseMenu"},
                          SwitchCase{.name = "PauseKey",
                                     .start = Start::Run,
                                     .press = Press::Key,
                                     .key = engine::Key::P,
                                     .screens = 2,
                                     .top = "PauseMenu"},
                          SwitchCase{.name = "Play",
                                     .start = Start::Home,
                                     .press = Press::Tap,
                                     .point = kPlayPoint,
                                     .top = "LevelScene"},
                          SwitchCase{.name = "FreeStage",
                                     .start = Start::StageSelect,
                                     .press = Press::Tap,
                                     .point = kVivoPoint,
                                     .top = "SurviveScene",
                                     .buttonSounds = 2},
                          SwitchCase{.name = "PaidStage",
                                     .start = Start::StageSelect,
                                     .press = Press::Tap,
                                     .point = kVidevoPoint,
                                     .top = "VidevoScene",
                                     .buttonSounds = 3},
                          SwitchCase{.name = "StageSelectBack",
                                     .start = Start::StageSelect,
                                     .press = Press::Tap,
                                     .point = kLevelBackPoint,
                                     .top = "HomeScene"},
                          SwitchCase{.name = "Retry",
                                     .start = Start::ResultPanel,
                                     .press = Press::Tap,
                                     .point = kRetryPoint,
                                     .top = "SurviveScene"},
                          SwitchCase{.name = "PanelHome",
                                     .start = Start::ResultPanel,
                                     .press = Press::Tap,
                                     .point = kPanelHomePoint,
                                     .top = "HomeScene"},
                          SwitchCase{.name = "BonusClose",
                                     .start = Start::BonusGame,
                                     .press = Press::Tap,
                                     .point = kClosePoint,
                                     .top = "SurviveScene"}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "SameStep" : "NextStep");
    });

// Resume on a pause screen with nothing beneath it has no run to go back to: it goes home
// rather than popping the last screen, which would close the game.
TEST(SwitchOnceAlone, ResumeWithNothingBeneathGoesHomeInsteadOfClosingTheGame) {
  harness::Harness harness;
  harness.show(PauseMenu::sceneWithLevel(1));
  harness.step();
  auto* pause = harness.find<PauseMenu>();
  ASSERT_NE(pause, nullptr);
  pause->resumeButtonPressed();
  harness.advance(1);
  EXPECT_FALSE(harness.engine().ended());
  EXPECT_EQ(harness.engine().screenCount(), 1u);
  EXPECT_EQ(topName(harness.running()), "HomeScene");
}

}  // namespace
