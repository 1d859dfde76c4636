// The home-screen build count and the leaderboard hooks.

#include <climits>

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/SettingsStore.h"
#include "services/GameSound.h"
#include "services/Global.h"
#include "services/SaveKeys.h"

namespace {

// Takes Global through launches on a harness store and recording player. The first setup on a
// fresh store counts one and switches both sounds on at full volume, while later ones only add to
// the count. The remaining tests check that the count is flushed and outlives a restart, and that
// the score hooks leave store and audio alone.
TEST(Global, FirstSetupCountsOneAndSwitchesAllSoundOn) {
  harness::Harness h;
  // Starts below full, so the 1.0 checked later can only come from setup.
  h.audio().setMusicVolume(0.3f);
  h.audio().setEffectVolume(0.3f);
  Global::sharedGlobal()->setup();
  EXPECT_EQ(Global::sharedGlobal()->gameGetPlayTotal(), 1);
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundMusic));
  EXPECT_TRUE(SaveKeys::read(SaveKeys::kSoundEffect));
  EXPECT_TRUE(GameSound::sharedGameSound()->musicEnabled());
  EXPECT_TRUE(GameSound::sharedGameSound()->effectEnabled());
  EXPECT_FLOAT_EQ(h.audio().musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(h.audio().effectVolume(), 1.0f);
  EXPECT_TRUE(h.audio().events().empty());
}

TEST(Global, LaterSetupsOnlyCount) {
  harness::Harness h;
  Global::sharedGlobal()->setup();
  // Volumes below 1 show whether the first-launch switch-on runs again.
  GameSound::sharedGameSound()->setMusicVolume(0.5f);
  GameSound::sharedGameSound()->setEffectVolume(0.5f);
  GameSound::sharedGameSound()->setEffectEnable(false);
  for (int i = 0; i < 5; ++i) Global::sharedGlobal()->setup();
  // One setup before the loop and five inside it make 6.
  EXPECT_EQ(Global::sharedGlobal()->gameGetPlayTotal(), 6);
  EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(h.audio().effectVolume(), 0.5f);
  EXPECT_FALSE(GameSound::sharedGameSound()->effectEnabled());
}

TEST(Global, CountSurvivesARestart) {
  harness::Harness h;
  Global::sharedGlobal()->setup();
  Global::sharedGlobal()->setup();
  h.restart();
  EXPECT_EQ(Global::sharedGlobal()->gameGetPlayTotal(), 2);
  Global::sharedGlobal()->setup();
  EXPECT_EQ(Global::sharedGlobal()->gameGetPlayTotal(), 3);
}

TEST(Global, SetPlayTotalFlushes) {
  harness::Harness h;
  // Compared as a difference, so flushes made while the harness starts do not matter.
  const int before = h.engine().store().flushCount();
  Global::sharedGlobal()->gameSetPlayTotal(41);
  EXPECT_EQ(h.engine().store().flushCount(), before + 1);
  EXPECT_EQ(Global::sharedGlobal()->gameGetPlayTotal(), 41);
}

TEST(Global, LeaderboardHooksTakeAnyScoreAndChangeNothing) {
  harness::Harness h;
  // Plain auto copies the contents; a reference would compare the store with itself.
  const auto before = h.engine().store().contents();
  for (int value : {0, -1, 1, 12345, INT_MAX, INT_MIN}) {
    Global::GCSUbmitZuzeduScore(value);
    Global::GCSUbmitDodaridScore(value);
    Global::GCSUbmitCellScore(value);
    Global::GCSUbmitTopCoins(value);
  }
  EXPECT_EQ(h.engine().store().contents(), before);
  EXPECT_TRUE(h.audio().events().empty());
}

}  // namespace
