// Playing without sound: the shell's player for --mute, headless or no device is silent, and
// a long session of runs through it asks for many sounds while it keeps none of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/RecordingAudio.h"
#include "engine/core/SilentAudio.h"
#include "harness/Harness.h"
#include "host/CommandLine.h"
#include "host/HostShell.h"
#include "run/SurviveScene.h"
#include "services/GameSound.h"

namespace {

// Takes the same route as a real command line: the arguments are parsed into options, and the
// shell picks the player from those.
std::unique_ptr<engine::Audio> shellPlayer(const std::vector<std::string>& args) {
  HostOptions options;
  std::string error;
  EXPECT_TRUE(CommandLine::parse(args, options, error)) << error;
  return HostShell::player(options, KORVATH_RESOURCES, error);
}

// The shell's player with a count of what it was asked (a number, not a record).
class CountedPlayer : public engine::Audio {
 public:
  // The count lives with the caller and must outlive this object. The wrapped player is owned
  // here.
  CountedPlayer(std::unique_ptr<engine::Audio> inner, int& requests)
      : inner_(std::move(inner)), requests_(requests) {}
  // Only requests to start a sound, music or effect, are counted. Stops, pauses and volume changes
  // are passed on uncounted.
  void playMusic(const std::string& file, bool loop) override {
    ++requests_;
    inner_->playMusic(file, loop);
  }
  void stopMusic() override { inner_->stopMusic(); }
  void pauseMusic() override { inner_->pauseMusic(); }
  void resumeMusic() override { inner_->resumeMusic(); }
  void playEffect(const std::string& file) override {
    ++requests_;
    inner_->playEffect(file);
  }
  void stopAllEffects() override { inner_->stopAllEffects(); }
  void setMusicVolume(float v) override { inner_->setMusicVolume(v); }
  void setEffectVolume(float v) override { inner_->setEffectVolume(v); }
  float musicVolume() const override { return inner_->musicVolume(); }
  float effectVolume() const override { return inner_->effectVolume(); }
  // Lets a test check the concrete type of the wrapped player, which a cast on the wrapper itself
  // would not reveal.
  const engine::Audio& inner() const { return *inner_; }

 private:
  std::unique_ptr<engine::Audio> inner_;
  int& requests_;
};

TEST(SilentPlayer, TheShellPlaysWithoutSoundThroughAPlayerThatKeepsNothing) {
  for (const auto& args :
       {std::vector<std::string>{"--mute"}, {"--headless"}, {"--headless", "--mute"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const auto player = shellPlayer(args);
    EXPECT_NE(dynamic_cast<engine::SilentAudio*>(player.get()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::RecordingAudio*>(player.get()), nullptr);
  }
}

TEST(SilentPlayer, ManyRunsAskForManySoundsAndTheSilentPlayerStaysAsItWas) {
  // Declared before the harness, so the count is destroyed after it and the player's reference
  // stays valid throughout.
  int requests = 0;
  CountedPlayer* player = nullptr;
  harness::Options options;
  options.audio = [&] {
    auto counted = std::make_unique<CountedPlayer>(shellPlayer({"--headless"}), requests);
    // A plain pointer for the checks at the end; ownership goes to the caller of the factory. It
    // stays null until the factory is called.
    player = counted.get();
    return counted;
  };
  harness::Harness h(std::move(options));
  GameSound::sharedGameSound()->enable();
  constexpr int kRuns = 20;
  for (int n = 0; n < kRuns; ++n) {
    h.show(SurviveScene::scene());
    // Looked up anew in each round, because a pointer from the round before belongs to the scene
    // shown then.
    auto* run = h.find<SurviveScene>();
    ASSERT_NE(run, nullptr);
    h.tap({480, 450});
    // Twenty presses 0.2 seconds apart give about 4 seconds of play in each run.
    for (int shot = 0; shot < 20; ++shot) {
      h.keyDown(engine::Key::J);
      h.keyUp(engine::Key::J);
      h.advance(0.2f);
    }
    // Ends the run at a known moment instead of waiting for a defeat; 3.1 seconds later the scene
    // must have reached kOver.
    run->setLife(0);
    h.advance(3.1f);
    EXPECT_EQ(run->playState, SurviveScene::kOver);
  }
  // The floor is 20 * 10 = 200 requests against 400 key presses. It proves that the session really
  // asked for sounds, without which the checks below would say little.
  EXPECT_GE(requests, kRuns * 10);
  // Only what a silent player has: its two volumes.
  ASSERT_NE(dynamic_cast<const engine::SilentAudio*>(&player->inner()), nullptr);
  EXPECT_FLOAT_EQ(player->musicVolume(), 1);
  EXPECT_FLOAT_EQ(player->effectVolume(), 1);
}

}  // namespace
