// The sound gate through the real store and the recording audio player.

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/SettingsStore.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/SaveKeys.h"

namespace {

using engine::RecordingAudio;

// Drives the shared GameSound and checks what reaches the recording player. Each test starts from
// a new harness with both switches off, so most turn sound on before they play anything. The tests
// follow the switches, the volumes and the remembered track, which decides whether a music request
// starts a file or is ignored as already playing.
GameSound& sound() {
  return *GameSound::sharedGameSound();
}

TEST(GameSound, FreshStoreStartsWithBothSwitchesOffAndPlaysNothing) {
  harness::Harness h;
  EXPECT_FALSE(sound().musicEnabled());
  EXPECT_FALSE(sound().effectEnabled());
  sound().playMusicBackground(assets::kHomeMp3);
  sound().playEffectSound(assets::kButtonMp3);
  EXPECT_TRUE(h.audio().events().empty());
  // A refused request is not remembered as the current track either.
  EXPECT_EQ(sound().currentMusic(), "");
}

TEST(GameSound, SameMusicTwiceIsNotRestarted) {
  harness::Harness h;
  sound().unMute();
  sound().playMusicBackground(assets::kHomeMp3);
  sound().playMusicBackground(assets::kHomeMp3);
  EXPECT_EQ(h.audio().count("music", assets::kHomeMp3), 1);
  EXPECT_EQ(h.audio().musicState(), RecordingAudio::MusicState::Playing);
}

TEST(GameSound, OtherMusicReplacesTheTrack) {
  harness::Harness h;
  sound().unMute();
  sound().playMusicBackground(assets::kPlayMp3);
  sound().playMusicBackground(assets::kHomeMp3);
  // The player and the gate each keep the track, and both must have moved on.
  EXPECT_EQ(h.audio().music(), assets::kHomeMp3);
  EXPECT_EQ(sound().currentMusic(), assets::kHomeMp3);
}

TEST(GameSound, RequestWhileMusicIsOffIsForgotten) {
  harness::Harness h;
  sound().setMusicEnable(false);
  sound().playMusicBackground(assets::kHomeMp3);
  sound().setMusicEnable(true);
  // Switching music on does not replay the request refused while it was off.
  EXPECT_EQ(h.audio().count("music", assets::kHomeMp3), 0);
  EXPECT_NE(h.audio().musicState(), RecordingAudio::MusicState::Playing);
  // Only the next request starts it.
  sound().playMusicBackground(assets::kHomeMp3);
  EXPECT_EQ(h.audio().count("music", assets::kHomeMp3), 1);
}

TEST(GameSound, MusicOffStopsAtOnceAndOnAgainRestartsTheSameFile) {
  harness::Harness h;
  sound().unMute();
  sound().playMusicBackground(assets::kHomeMp3);
  sound().setMusicEnable(false);
  EXPECT_EQ(h.audio().musicState(), RecordingAudio::MusicState::Stopped);
  // The remembered track has to be cleared on stopping. Otherwise the next request for the same
  // file would count as already playing and stay silent.
  EXPECT_EQ(sound().currentMusic(), "");
  sound().setMusicEnable(true);
  sound().playMusicBackground(assets::kHomeMp3);
  // One start before the switch-off and one after it make 2.
  EXPECT_EQ(h.audio().count("music", assets::kHomeMp3), 2);
  EXPECT_EQ(h.audio().musicState(), RecordingAudio::MusicState::Playing);
}

TEST(GameSound, EffectsOffPlayNothingUntilSwitchedOn) {
  harness::Harness h;
  sound().unMute();
  sound().playEffectSound(assets::kFireMp3);
  sound().setEffectEnable(false);
  // Turning effects off silences the ones already playing.
  EXPECT_EQ(h.audio().count("stop-effects", ""), 1);
  sound().playEffectSound(assets::kButtonMp3);
  // Only the first effect is listed, as the button came while effects were off.
  EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{assets::kFireMp3});
  EXPECT_FALSE(sound().effectEnabled());

  sound().setEffectEnable(true);
  sound().playEffectSound(assets::kButtonMp3);
  EXPECT_EQ(h.audio().count("effect", assets::kButtonMp3), 1);
}

TEST(GameSound, UnMuteTurnsBothOnWithoutPlayingOrTouchingVolumes) {
  harness::Harness h;
  // The two volumes differ and are below 1, so a reset or a mix-up would show.
  sound().setMusicVolume(0.25f);
  sound().setEffectVolume(0.5f);
  sound().unMute();
  EXPECT_TRUE(sound().musicEnabled());
  EXPECT_TRUE(sound().effectEnabled());
  EXPECT_TRUE(h.audio().events().empty());
  EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(h.audio().effectVolume(), 0.5f);
}

// Unlike unMute, enable also raises both volumes to 1, but it too starts nothing.
TEST(GameSound, EnableSetsFullVolumesAndStartsNoMusic) {
  harness::Harness h;
  sound().setMusicVolume(0.25f);
  sound().setEffectVolume(0.5f);
  sound().enable();
  EXPECT_TRUE(sound().musicEnabled());
  EXPECT_TRUE(sound().effectEnabled());
  EXPECT_FLOAT_EQ(h.audio().musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(h.audio().effectVolume(), 1.0f);
  EXPECT_TRUE(h.audio().events().empty());
}

TEST(GameSound, EverySwitchChangeIsFlushed) {
  harness::Harness h;
  auto& store = h.engine().store();
  const int before = store.flushCount();
  sound().setMusicEnable(true);
  sound().setEffectEnable(false);
  sound().unMute();
  sound().enable();
  // One flush for each of the four calls. unMute and enable set two switches but flush once, and
  // setting effects off flushes although they were off already.
  EXPECT_EQ(store.flushCount(), before + 4);
}

TEST(GameSound, SwitchesSurviveARestartAndTheTrackDoesNot) {
  harness::Harness h;
  sound().setMusicEnable(true);
  sound().setEffectEnable(false);
  sound().playMusicBackground(assets::kHomeMp3);
  h.restart();
  EXPECT_TRUE(sound().musicEnabled());
  EXPECT_FALSE(sound().effectEnabled());
  EXPECT_EQ(sound().currentMusic(), "");
  sound().playMusicBackground(assets::kHomeMp3);
  // The count is 1, not 2, because the player's record does not keep the start from before the
  // restart.
  EXPECT_EQ(h.audio().count("music", assets::kHomeMp3), 1);
}

}  // namespace
