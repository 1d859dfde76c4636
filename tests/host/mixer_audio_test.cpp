/*
 * Drives the real SDL_mixer player and judges it mostly by the engine log, since nothing can be
 * heard. A clean run leaves the problem count at 0, and a bad file adds to it. Where no mixer can
 * be opened, the tests are skipped, not failed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ScratchFolder.h"
#include "engine/backend/MixerAudio.h"
#include "engine/core/Log.h"
#include "harness/Harness.h"

namespace {

// SDL_mixer on SDL's dummy audio driver (the test environment sets it): real decoding, no
// sound card. The harness provides the running engine whose log the player reports to.
class Mixer : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    audio_ = engine::MixerAudio::open(KORVATH_RESOURCES, error);
    if (!audio_) GTEST_SKIP() << error;
  }
  // Declared before the player, so the log is there for as long as the player may report to it.
  harness::Harness h_;
  std::unique_ptr<engine::MixerAudio> audio_;
};

TEST_F(Mixer, PlaysTheGamesMusicAndEffectsWithoutComplaint) {
  audio_->playMusic("home.mp3", true);
  audio_->pauseMusic();
  audio_->resumeMusic();
  audio_->playEffect("button.mp3");
  audio_->playEffect("button.mp3");
  audio_->stopAllEffects();
  audio_->playMusic("play.mp3", true);
  audio_->stopMusic();
  // Resuming after a stop has nothing to resume and must not count as a problem.
  audio_->resumeMusic();
  EXPECT_EQ(h_.engine().log().problemCount(), 0);
}

// Effects can be asked for many times a second, so a repeated request for the same missing file
// must not fill the log.
TEST_F(Mixer, AMissingEffectIsReportedOnce) {
  audio_->playEffect("nothing-here.mp3");
  audio_->playEffect("nothing-here.mp3");
  EXPECT_EQ(h_.engine().log().problemCount(), 1);
  EXPECT_TRUE(h_.engine().log().contains("nothing-here.mp3"));
}

TEST_F(Mixer, VolumesStayWithinZeroToOne) {
  audio_->setMusicVolume(1.5f);
  audio_->setEffectVolume(-0.5f);
  EXPECT_EQ(audio_->musicVolume(), 1.0f);
  EXPECT_EQ(audio_->effectVolume(), 0.0f);
  audio_->setMusicVolume(0.25f);
  EXPECT_EQ(audio_->musicVolume(), 0.25f);
}

// Opening a FIFO for reading normally blocks until a writer comes, which would hang the game; the
// file type has to be checked first. The resume after the failed start adds no third problem.
TEST(MixerFiles, AFifoInASoundsPlaceIsRefusedWithoutWaiting) {
  harness::Harness h;
  ScratchFolder folder;
  for (const char* name : {"button.mp3", "home.mp3"})
    ASSERT_EQ(mkfifo((folder.path() / name).c_str(), 0644), 0);
  std::string error;
  auto audio = engine::MixerAudio::open(folder.path().string(), error);
  if (!audio) GTEST_SKIP() << error;
  audio->playEffect("button.mp3");
  audio->playMusic("home.mp3", true);
  audio->resumeMusic();
  EXPECT_EQ(h.engine().log().problemCount(), 2);
  EXPECT_TRUE(h.engine().log().contains("button.mp3: cannot play effect: is not a regular file"));
  EXPECT_TRUE(h.engine().log().contains("home.mp3: cannot play music: is not a regular file"));
}

}  // namespace
