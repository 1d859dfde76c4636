// The home screen: launch bookkeeping, advertising, the play button, the two switches and the
// music rules, the Back key.

#include <gtest/gtest.h>

#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "menus_fixture.h"
#include "services/GameSound.h"
#include "services/SaveKeys.h"

namespace {

// Drives the home screen through taps, the Back key and repeated builds, and reads the results
// from the saved keys, the recorded audio, the host calls and the engine's state. SetUp already
// builds one home screen, so play total, advert calls and music starts stand at their first-build
// values when a test body begins. `home` is a plain pointer to the screen a test works on, and a
// test that replaces the screen must assign it again before using it. The last test does without
// the fixture because it needs a prepared store before any home screen exists.
class Home : public MenusFixture {
 protected:
  void SetUp() override {
    home = openHome();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use `home` without a
    // null check.
    ASSERT_NE(home, nullptr);
  }
  // Counts the start made by SetUp's build too: 1 means the track was not started again since.
  int musicStarts() { return harness.audio().count("music", assets::kHomeMp3); }
  // Play, wait out the fade on stage select, back, wait out the fade home again.
  void visitStageSelect() {
    harness.tap(kPlayPoint);
    harness.advance(kFade);
    // Leaves only this helper on failure; the calling test carries on with the earlier `home`.
    ASSERT_NE(harness.find<LevelScene>(), nullptr);
    harness.tap(kBackPoint);
    harness.advance(kFade);
    home = harness.find<HomeScene>();
    ASSERT_NE(home, nullptr);
  }

  HomeScene* home = nullptr;
};

TEST_F(Home, FirstBuildOnAFreshStoreSwitchesSoundOnAndGrantsFifteenMP) {
  EXPECT_EQ(SaveKeys::read(SaveKeys::kPlayTotal), 1);
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundMusic));
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundEffect));
  EXPECT_FLOAT_EQ(harness.audio().musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(harness.audio().effectVolume(), 1.0f);
  // Despite the key's name, true means the first-run set-up is done.
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kFirstTimePlayGame));
  EXPECT_EQ(SaveKeys::read(SaveKeys::kCurrentMana), 15);
  EXPECT_EQ(harness.audio().music(), assets::kHomeMp3);
  EXPECT_EQ(harness.audio().musicState(), engine::RecordingAudio::MusicState::Playing);
  EXPECT_TRUE(home->soundBox->getIsChecked());
  EXPECT_TRUE(home->musicBox->getIsChecked());
}

TEST_F(Home, TheFirstRunSetUpHappensOnce) {
  // 4 is neither 0 nor the grant, so a second grant would show whether it overwrote the value (15)
  // or added to it (19).
  SaveKeys::write(SaveKeys::kCurrentMana, 4);
  openHome();
  EXPECT_EQ(SaveKeys::read(SaveKeys::kCurrentMana), 4);
}

TEST_F(Home, EveryBuildCountsItselfAndEnablesSoundOnlyTheFirstTime) {
  GameSound::sharedGameSound()->setMusicVolume(0.25f);
  // SetUp's build was the first, so five more bring the total to 6.
  for (int i = 0; i < 5; ++i) openHome();
  EXPECT_EQ(SaveKeys::read(SaveKeys::kPlayTotal), 6);
  // enable() would have put the volume back to 1.0.
  EXPECT_FLOAT_EQ(harness.audio().musicVolume(), 0.25f);
}

TEST_F(Home, EveryBuildAsksForAnAdvertAndOneDrawInThreeForAFullScreenOne) {
  struct Case {
    uint32_t draw;
    bool full;
  };
  // The expected flags follow divisibility by 3: 4000000001 leaves 2, while 4294967295 is 3 times
  // 1431655765. That last draw also guards the unsigned type, since as a signed 32-bit number it
  // would be -1 and leave a remainder.
  const Case cases[] = {{0, true}, {1, false},           {2, false},
                        {3, true}, {4000000001u, false}, {4294967295u, true}};
  ASSERT_EQ(hostCalls("showAdv"), 1);
  // SetUp's own draw was not scripted, so its outcome is taken as the starting count instead of
  // being assumed.
  int full = hostCalls("showFullAdv");
  int builds = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    // Must come before openHome(), because the draw is used up while the screen is built.
    harness.engine().random().script({c.draw});
    openHome();
    ++builds;
    EXPECT_EQ(hostCalls("showAdv"), builds);
    if (c.full) ++full;
    EXPECT_EQ(hostCalls("showFullAdv"), full);
  }
  for (const auto& call : harness.engine().host().calls()) {
    EXPECT_EQ(call.className, "org/korvath/run/AppActivity");
    EXPECT_EQ(call.argument, "");
  }
}

TEST_F(Home, TheBonusGameIsBuiltHiddenAndStaysHidden) {
  ASSERT_TRUE(home->bonusLayer);
  EXPECT_EQ(home->bonusLayer->parent(), home);
  EXPECT_EQ(home->bonusLayer->zOrder(), 10);
  // Leaves time for any entrance to move the panel, whose resting place lies far outside the
  // picture.
  harness.advance(5);
  EXPECT_EQ(home->bonusLayer->bonusPanel->position(), engine::Vec2(2000, 2000));
}

TEST_F(Home, PlayOpensStageSelectThroughAFade) {
  harness.tap(kPlayPoint);
  EXPECT_EQ(effects(assets::kButtonMp3), 1);
  EXPECT_TRUE(harness.engine().inTransition());
  harness.advance(kFade);
  EXPECT_FALSE(harness.engine().inTransition());
  EXPECT_NE(harness.find<LevelScene>(), nullptr);
}

TEST_F(Home, BackKeyEndsTheGame) {
  harness.back();
  EXPECT_TRUE(harness.engine().ended());
}

// The new setting already governs the click of the same press: switching off keeps the count at 0,
// switching on raises it to 1.
TEST_F(Home, TurningEffectsOffSilencesThatPressAndTurningThemOnClicks) {
  harness.tap(kSoundPoint);
  EXPECT_FALSE(home->soundBox->getIsChecked());
  EXPECT_FALSE(SaveKeys::read(SaveKeys::kSoundEffect));
  EXPECT_EQ(effects(assets::kButtonMp3), 0);
  EXPECT_EQ(harness.audio().count("stop-effects"), 1);
  harness.tap(kSoundPoint);
  EXPECT_TRUE(home->soundBox->getIsChecked());
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundEffect));
  EXPECT_EQ(effects(assets::kButtonMp3), 1);
}

TEST_F(Home, MusicOffStopsItAndMusicOnRestartsTheTrackFromTheBeginning) {
  harness.tap(kMusicPoint);
  EXPECT_FALSE(home->musicBox->getIsChecked());
  EXPECT_FALSE(SaveKeys::read(SaveKeys::kSoundMusic));
  EXPECT_EQ(harness.audio().musicState(), engine::RecordingAudio::MusicState::Stopped);
  // Effects are still on, so the music switch clicks even as it stops the music.
  EXPECT_EQ(effects(assets::kButtonMp3), 1);
  harness.tap(kMusicPoint);
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundMusic));
  // SetUp's start plus this one; resuming the old playback would have left the count at 1.
  EXPECT_EQ(musicStarts(), 2);
  EXPECT_EQ(harness.audio().musicState(), engine::RecordingAudio::MusicState::Playing);
}

TEST_F(Home, AVisitToStageSelectLeavesTheMusicRunning) {
  visitStageSelect();
  EXPECT_EQ(musicStarts(), 1);
  EXPECT_EQ(harness.audio().musicState(), engine::RecordingAudio::MusicState::Playing);
}

TEST_F(Home, ComingBackTurnsSwitchedOffSoundOnAgain) {
  // Both switches go off before the visit, so this covers only a return with all sound off.
  harness.tap(kMusicPoint);
  harness.tap(kSoundPoint);
  visitStageSelect();
  EXPECT_TRUE(home->soundBox->getIsChecked());
  EXPECT_TRUE(home->musicBox->getIsChecked());
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundMusic));
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundEffect));
  EXPECT_EQ(harness.audio().music(), assets::kHomeMp3);
  EXPECT_EQ(harness.audio().musicState(), engine::RecordingAudio::MusicState::Playing);
  EXPECT_EQ(musicStarts(), 2);
}

TEST_F(Home, SlidingOffASwitchFlipsItWithoutChangingTheSound) {
  harness.touchDown(kMusicPoint);
  harness.touchMove({480, 100});
  harness.touchUp({480, 100});
  EXPECT_FALSE(home->musicBox->getIsChecked());
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundMusic));
  EXPECT_EQ(harness.audio().musicState(), engine::RecordingAudio::MusicState::Playing);
}

TEST_F(Home, AFingerThatSlidesOffASwitchAndBackFlipsItOnce) {
  harness.touchDown(kSoundPoint);
  harness.touchMove({480, 100});
  harness.touchMove(kSoundPoint);
  harness.touchUp(kSoundPoint);
  // A second flip on the way back would leave the box checked again; box and saved key must agree
  // after the release.
  EXPECT_FALSE(home->soundBox->getIsChecked());
  EXPECT_FALSE(SaveKeys::read(SaveKeys::kSoundEffect));
}

// The third switch: the picture keeps its proportions. It shows at once, is saved, and a
// restart (or the next visit) comes back to it.
TEST_F(Home, TheShapeSwitchKeepsTheProportionsFromNowOn) {
  EXPECT_FALSE(home->proportionsBox->getIsChecked()) << "stretched by default";
  EXPECT_EQ(harness.engine().fit(), engine::Fit::Exact);
  harness.tap(kProportionsPoint);
  EXPECT_TRUE(home->proportionsBox->getIsChecked());
  EXPECT_EQ(harness.engine().fit(), engine::Fit::KeepProportions);
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kKeepProportions));
  EXPECT_EQ(effects(assets::kButtonMp3), 1);
  harness.restart();
  // Read before a home screen is built again, so the saved choice must have been applied by the
  // launch itself.
  EXPECT_EQ(harness.engine().fit(), engine::Fit::KeepProportions) << "at launch";
  home = openHome();
  EXPECT_TRUE(home->proportionsBox->getIsChecked());
  harness.tap(kProportionsPoint);
  EXPECT_EQ(harness.engine().fit(), engine::Fit::Exact);
  EXPECT_FALSE(SaveKeys::read(SaveKeys::kKeepProportions));
}

// A store marked as set up but without MP: the MP stays absent (and reads 0).
TEST(HomeFirstRun, AStoreMarkedAsSetUpIsNotGivenMP) {
  // The fixture's SetUp would have granted the 15 MP before the key below could be written.
  harness::Harness h;
  SaveKeys::write(SaveKeys::kFirstTimePlayGame, true);
  h.show(HomeScene::scene());
  // Asks for the key's presence, since a read gives 0 for an absent value and a stored 0 alike.
  EXPECT_FALSE(h.engine().store().contains(SaveKeys::kCurrentMana.name));
}

}  // namespace
