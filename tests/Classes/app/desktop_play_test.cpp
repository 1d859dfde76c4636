// A whole visit without a pointer: from the home screen through stage select and a run to the
// result panel and home again, once with only the keyboard and once with only a game pad
// (SDL's virtual joystick). And the pad's rumble on a lost life.

#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "harness/Harness.h"
#include "harness/VirtualPad.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "menus/ScoreboardScene.h"
#include "overlays/PauseMenu.h"
#include "run/SurviveScene.h"
#include "services/GameSound.h"

namespace {

using engine::Key;

class PlayWithoutAPointer : public testing::Test {
 protected:
  void SetUp() override {
    GameSound::sharedGameSound()->enable();
    harness.show(HomeScene::scene());
    harness.step();
  }
  void press(Key key) {
    harness.keyDown(key);
    harness.keyUp(key);
  }
  // Opens the game pads on the harness's backend.
  void plugPad() {
    std::string error;
    ASSERT_TRUE(backend().enableGamepads(error)) << error;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    pump();
    ASSERT_EQ(backend().gamepadCount(), 1u);
  }
  // What the pad did reaches the engine through the backend's poll, as in the game's loop.
  void pump() {
    harness.engine().pumpBackendEvents();
    harness.step();
  }
  void padTap(SDL_GameControllerButton button) {
    pad.press(button);
    pump();
    pad.release(button);
    pump();
  }
  engine::SdlBackend& backend() {
    return dynamic_cast<engine::SdlBackend&>(harness.engine().backend());
  }
  SurviveScene* run() { return harness.find<SurviveScene>(); }
  // The hero loses every life he has left.
  void die() { run()->heroOnDamage(static_cast<float>(run()->lives)); }

  harness::Harness harness;
  VirtualPad pad;
};

TEST_F(PlayWithoutAPointer, WithOnlyTheKeyboard) {
  press(Key::Enter);  // shows the ring on PLAY
  press(Key::Enter);
  harness.advance(0.6f);
  ASSERT_NE(harness.find<LevelScene>(), nullptr);
  press(Key::Right);  // from the Videvo stage to the free Vivo stage
  press(Key::Enter);
  harness.advance(0.6f);
  ASSERT_NE(run(), nullptr);
  EXPECT_EQ(run()->stageNumber, 1);

  press(Key::Space);
  ASSERT_EQ(run()->playState, SurviveScene::kRunning);
  harness.keyDown(Key::Space);
  harness.advance(0.5f);
  EXPECT_GT(run()->hero->y(), SurviveScene::kGroundY) << "flying";
  harness.keyUp(Key::Space);
  press(Key::J);
  EXPECT_FALSE(run()->bullets.empty()) << "shooting";
  press(Key::P);
  ASSERT_NE(harness.find<PauseMenu>(), nullptr);
  press(Key::Enter);  // resume
  ASSERT_NE(run(), nullptr);

  die();
  harness.advance(3.6f);
  press(Key::Left);  // from try again to main menu
  press(Key::Enter);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
}

TEST_F(PlayWithoutAPointer, WithOnlyAGamePad) {
  plugPad();
  padTap(SDL_CONTROLLER_BUTTON_A);  // shows the ring on PLAY
  padTap(SDL_CONTROLLER_BUTTON_A);
  harness.advance(0.6f);
  ASSERT_NE(harness.find<LevelScene>(), nullptr);
  padTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  padTap(SDL_CONTROLLER_BUTTON_A);
  harness.advance(0.6f);
  ASSERT_NE(run(), nullptr);

  padTap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(run()->playState, SurviveScene::kRunning);
  pad.press(SDL_CONTROLLER_BUTTON_A);
  pump();
  harness.advance(0.5f);
  EXPECT_GT(run()->hero->y(), SurviveScene::kGroundY) << "held south flies";
  pad.release(SDL_CONTROLLER_BUTTON_A);
  pump();
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pump();
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  pump();
  EXPECT_FALSE(run()->bullets.empty()) << "the right trigger shoots";
  padTap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(run()->skillCharges, 4) << "north swings the staff";
  padTap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_NE(harness.find<PauseMenu>(), nullptr);
  padTap(SDL_CONTROLLER_BUTTON_B);  // back resumes
  ASSERT_NE(run(), nullptr);

  die();
  harness.advance(3.6f);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);  // the stick, from try again to main menu
  pump();
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pump();
  padTap(SDL_CONTROLLER_BUTTON_A);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<HomeScene>(), nullptr);
}

TEST_F(PlayWithoutAPointer, TheScoreBoardsWithOnlyAGamePad) {
  harness.show(LevelScene::scene());
  harness.step();
  plugPad();
  padTap(SDL_CONTROLLER_BUTTON_A);  // shows the ring on the first stage
  // Over the stages to the boards' button under the last one.
  for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                      SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A})
    padTap(button);
  harness.advance(0.6f);
  ASSERT_NE(harness.find<ScoreboardScene>(), nullptr);
  padTap(SDL_CONTROLLER_BUTTON_B);
  harness.advance(0.6f);
  EXPECT_NE(harness.find<LevelScene>(), nullptr);
}

TEST_F(PlayWithoutAPointer, ALostLifeShakesThePadUnlessRumbleIsOff) {
  plugPad();
  harness.show(SurviveScene::scene());
  harness.step();
  padTap(SDL_CONTROLLER_BUTTON_A);
  run()->heroOnDamage(1);
  ASSERT_EQ(pad.rumbles().size(), 1u);
  EXPECT_GT(pad.rumbles()[0].low, 0);
  run()->skillCharges = 5;
  padTap(SDL_CONTROLLER_BUTTON_Y);
  run()->heroOnDamage(1);
  EXPECT_EQ(pad.rumbles().size(), 1u) << "the staff took the hit: no life lost";
  backend().setRumbleEnabled(false);
  harness.advance(1);
  run()->heroOnDamage(1);
  EXPECT_EQ(pad.rumbles().size(), 1u) << "--no-rumble";
}

}  // namespace
