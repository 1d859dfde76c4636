/*
 * Exercises the engine's small services one by one, without building a scene or running a frame.
 * Each test makes its own objects, drives them through their public calls and reads back what they
 * recorded or computed, so no state passes from one test to the next. HostBridge is built on a
 * Log, which is therefore declared before it and outlives it. The scripted random draws and the
 * clock that can be set give exact numbers to compare.
 */
#include <gtest/gtest.h>

#include "engine/core/Animation.h"
#include "engine/core/Clock.h"
#include "engine/core/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/RecordingAudio.h"

using namespace engine;

TEST(Log, WritesLevelledLinesAndCountsProblems) {
  Log log;
  // A quiet log still keeps its lines, which is what lets the tests read them back.
  log.setQuiet(true);
  log.debug("robot made");
  log.info("started");
  log.warn("picture a.png: cannot open");
  log.error("settings: cannot write");
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0], "[debug] robot made");
  EXPECT_EQ(log.lines()[1], "[info] started");
  EXPECT_EQ(log.lines()[2], "[warn] picture a.png: cannot open");
  EXPECT_EQ(log.lines()[3], "[error] settings: cannot write");
  // Warnings and errors both count as problems; debug and info lines do not.
  EXPECT_EQ(log.problemCount(), 2);
  EXPECT_TRUE(log.contains("a.png"));
  EXPECT_FALSE(log.contains("b.png"));
}

TEST(Log, KeepsOnlyTheLatestLines) {
  Log log;
  log.setQuiet(true);
  for (int i = 0; i < 2000; ++i) log.info("line " + std::to_string(i));
  // The exact limit is left open: the test asks only that some lines were dropped and that the
  // newest one was kept.
  EXPECT_LT(log.lines().size(), 2000u);
  EXPECT_EQ(log.lines().back(), "[info] line 1999");
}

TEST(Random, ScriptedDrawsComeFirstThenTheSeededGenerator) {
  Random a, b;
  a.seed(42);
  b.seed(42);
  // Scripted values are used up by next() and uniform() alike: 7 goes to the first, and 100 gives
  // 100 % 30 = 10 to the second.
  a.script({7, 100});
  EXPECT_EQ(a.scriptedLeft(), 2u);
  EXPECT_EQ(a.next(), 7u);
  EXPECT_EQ(a.uniform(30), 100 % 30);
  EXPECT_EQ(a.scriptedLeft(), 0u);
  // Both generators had the same seed, so equal draws here show that the scripted values did not
  // advance the one in a.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.next(), b.next());
}

TEST(Random, UniformIsADrawModuloN) {
  Random r;
  r.script({0, 9, 10, 4294967295u});
  EXPECT_EQ(r.uniform(10), 0);
  EXPECT_EQ(r.uniform(10), 9);
  EXPECT_EQ(r.uniform(10), 0);
  // The draw is taken as unsigned. As a signed 32-bit number it would be -1, and the result would
  // be negative.
  EXPECT_EQ(r.uniform(10), 5);  // 4294967295 % 10
  // A bound of zero or less gives 0 instead of a division by zero or a negative result.
  EXPECT_EQ(r.uniform(0), 0);
  EXPECT_EQ(r.uniform(-3), 0);
}

TEST(Random, SeedsDifferingOnlyInTheHighBitsDiffer) {
  Random a, b;
  a.seed(1);
  // The shift binds tighter than the or, so this seed is 2^40 + 1. Its low 32 bits equal 1, the
  // other seed, so a seed cut to 32 bits would make both generators alike.
  b.seed(1ull << 40 | 1);
  EXPECT_NE(a.next(), b.next());
}

TEST(Clock, ASetTimeStaysUntilAdvanced) {
  Clock clock;
  clock.set(1'700'000'000);
  EXPECT_EQ(clock.now(), 1'700'000'000);
  clock.advance(61);
  EXPECT_EQ(clock.now(), 1'700'000'061);
  clock.useSystemTime();
  EXPECT_GT(clock.now(), 1'600'000'000);
}

TEST(RecordingAudio, RecordsRequestsAndFollowsTheMusic) {
  RecordingAudio audio;
  audio.playMusic("background.mp3", true);
  audio.playEffect("button.mp3");
  audio.playEffect("fire.mp3");
  audio.playEffect("button.mp3");
  EXPECT_EQ(audio.musicState(), RecordingAudio::MusicState::Playing);
  audio.resumeMusic();  // not paused: stays playing
  EXPECT_EQ(audio.musicState(), RecordingAudio::MusicState::Playing);
  audio.pauseMusic();
  EXPECT_EQ(audio.musicState(), RecordingAudio::MusicState::Paused);
  audio.resumeMusic();
  EXPECT_EQ(audio.musicState(), RecordingAudio::MusicState::Playing);
  EXPECT_EQ(audio.music(), "background.mp3");
  audio.stopMusic();
  EXPECT_EQ(audio.musicState(), RecordingAudio::MusicState::Stopped);
  audio.pauseMusic();  // nothing playing: stays stopped
  EXPECT_EQ(audio.musicState(), RecordingAudio::MusicState::Stopped);
  // Stopping the effects adds an event of its own and leaves the list of effects played as it was.
  audio.stopAllEffects();
  EXPECT_EQ(audio.effectsPlayed(),
            (std::vector<std::string>{"button.mp3", "fire.mp3", "button.mp3"}));
  EXPECT_EQ(audio.count("effect", "button.mp3"), 2);
  // Without a name, count() takes in all events of that kind: two buttons and one fire.
  EXPECT_EQ(audio.count("effect"), 3);
  EXPECT_EQ(audio.count("stop-effects"), 1);
  audio.setMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);
  audio.clear();
  EXPECT_TRUE(audio.events().empty());
}

TEST(NotificationCenter, CallsTheObserversOfANameInOrder) {
  NotificationCenter center;
  std::vector<std::string> calls;
  // Only the addresses of these two variables matter: they identify the observers, and their
  // values are never read.
  int a = 0, b = 0;
  center.addObserver(&a, "event_come_to_foreground", [&] { calls.push_back("a"); });
  center.addObserver(&b, "event_come_to_foreground", [&] { calls.push_back("b"); });
  center.addObserver(&b, "other", [&] { calls.push_back("other"); });
  center.post("event_come_to_foreground");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  // Removal goes by the observer's address, so the second post reaches only b.
  center.removeObserver(&a);
  center.post("event_come_to_foreground");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
  EXPECT_EQ(center.posted(),
            (std::vector<std::string>{"event_come_to_foreground", "event_come_to_foreground"}));
}

TEST(NotificationCenter, AnObserverMayRemoveObserversWhileCalled) {
  NotificationCenter center;
  int first = 0, second = 0, calledSecond = 0;
  center.addObserver(&first, "n", [&] {
    center.removeObserver(&first);
    // Removal takes effect within the post that is under way: second is registered and next in
    // line, yet it is not called even once.
    center.removeObserver(&second);
  });
  center.addObserver(&second, "n", [&] { ++calledSecond; });
  center.post("n");
  center.post("n");
  EXPECT_EQ(calledSecond, 0);
}

TEST(HostBridge, RecordsEveryCallAndLogsADebugLine) {
  Log log;
  log.setQuiet(true);
  HostBridge host(log);
  host.callStatic("org/korvath/run/AppActivity", "showAdv", "");
  host.callStatic("org/korvath/run/AppActivity", "showFullAdv", "");
  host.callStatic("org/korvath/run/AppActivity", "showAdv", "");
  EXPECT_EQ(host.count("showAdv"), 2);
  EXPECT_EQ(host.count("showFullAdv"), 1);
  ASSERT_EQ(host.calls().size(), 3u);
  EXPECT_EQ(host.calls()[1].method, "showFullAdv");
  EXPECT_TRUE(log.contains("[debug] host call org/korvath/run/AppActivity.showFullAdv()"));
}

TEST(HostBridge, AShellThatAnswersHearsEachCallOnce) {
  Log log;
  log.setQuiet(true);
  HostBridge host(log);
  host.callStatic("org/korvath/run/AppActivity", "showAdv", "");  // before anyone answers
  std::vector<std::string> heard;
  // Calls made earlier are not replayed to a new handler: it hears two calls, while calls() holds
  // all three.
  host.setHandler([&heard](const HostBridge::Call& call) {
    heard.push_back(call.method + "(" + call.argument + ")");
  });
  host.callStatic("org/korvath/run/AppActivity", "vibrate", "200");
  host.callStatic("org/korvath/run/AppActivity", "keepScreenOn", "on");
  EXPECT_EQ(heard, (std::vector<std::string>{"vibrate(200)", "keepScreenOn(on)"}));
  EXPECT_EQ(host.calls().size(), 3u) << "still recorded";
}

TEST(Animation, LoopsOrHoldsItsLastFrame) {
  const auto frames = [](std::initializer_list<float> seconds) {
    // Only the durations matter for timing, so the frames need no texture.
    std::vector<AnimationFrame> out;
    for (float s : seconds) out.push_back({nullptr, Rect(), Vec2(), s});
    return out;
  };
  const Animation loop("blink", frames({0.1f, 0.2f}), true);
  const Animation hold("once", frames({0.5f, 0.25f}), false);
  EXPECT_FLOAT_EQ(loop.duration(), 0.3f);
  EXPECT_FLOAT_EQ(hold.duration(), 0.75f);
  const struct {
    const Animation& animation;
    float t;
    int frame;
  } cases[] = {{loop, 0, 0},     {loop, 0.05f, 0}, {loop, 0.15f, 1}, {loop, 0.35f, 0},
               {loop, 0.45f, 1}, {hold, 0, 0},     {hold, 0.6f, 1},  {hold, 10, 1}};
  // The looping animation lasts 0.3 seconds, so 0.35 wraps to 0.05, in frame 0, and 0.45 to 0.15,
  // past the first 0.1 and so in frame 1. The other one stays on frame 1 however late it is asked.
  for (const auto& c : cases)
    EXPECT_EQ(c.animation.frameAt(c.t), c.frame) << c.animation.name() << " at " << c.t;
  // With no frames there is no index to give, so the answer is -1, even for a looping animation of
  // zero length.
  EXPECT_EQ(Animation("empty", {}, true).frameAt(1), -1);
}
