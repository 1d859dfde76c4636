/*
 * Plays games at full speed, records them and checks that replaying a recording gives the same
 * game again. Most tests go through playOn, which wraps a PlaySession around the native start and
 * takes a fingerprint of the engine every 600 steps; equal fingerprint lists or equal summary
 * files prove equal games. Later parts feed the shell unusable recordings and clashing options,
 * which must end with exit code 2. The last part measures the self-player against random presses.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "FastWindow.h"
#include "ScratchFolder.h"
#include "app/NativeHooks.h"
#include "autoplay/AutoPlayer.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/RecordingAudio.h"
#include "harness/Harness.h"
#include "host/HostShell.h"
#include "host/PlaySession.h"
#include "replay/RunTally.h"
#include "replay/ScreenLayer.h"
#include "replay/StateHash.h"
#include "run/SurviveScene.h"
#include "services/ButtonLayout.h"

namespace {

namespace fs = std::filesystem;

// Steps between two fingerprints: ten seconds of play at sixty steps a second.
constexpr uint64_t kCheckEvery = 600;

// Gives an empty string for a file that cannot be opened, so a missing file shows up as a failed
// comparison in the caller.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct Played {
  std::vector<uint64_t> hashes;  // the game's fingerprint every 600 steps
  uint64_t steps = 0;
  // Copied out of the engine, which is gone by the time a test looks at it.
  std::vector<std::string> log;
};

// One game on `backend` the way the host shell runs it (the session around the native start
// hook), for `frames` display frames (0: until the replay ends). `during` runs after every
// step.
Played playOn(std::unique_ptr<engine::Backend> backend, const HostOptions& options, uint64_t frames,
              const fs::path& data, const std::function<void(engine::Engine&)>& during = {}) {
  // Declared before the application, so it outlives the engine it works with. The order of calls
  // matters: prepare completes the host before the start, started needs the running engine, and
  // finish comes after the loop.
  PlaySession session(options);
  NativeHost host;
  // Has to be read before the backend is moved into the host.
  const engine::Size drawable = backend->drawableSize();
  host.backend = std::move(backend);
  host.audio = std::make_unique<engine::RecordingAudio>();
  host.config.resourceDir = KORVATH_RESOURCES;
  host.config.dataDir = data.string();
  host.config.quietLog = true;
  host.firstScreen = options.startScreen;
  host.seed = options.seed;
  Played played;
  std::string error;
  if (!session.prepare(host, error)) {
    ADD_FAILURE() << error;
    // The empty result has no hashes and no steps, so the caller's own checks fail too.
    return played;
  }
  auto app = nativeStart(static_cast<int>(drawable.width), static_cast<int>(drawable.height),
                         std::move(host));
  engine::Engine& engine = app->engine();
  EXPECT_TRUE(session.started(engine, error)) << error;
  // The fingerprint is taken before `during` runs, so whatever that callback queues at step 600
  // can show in the hash of step 1200 at the earliest.
  engine.addStepListener([&] {
    if (engine.stepCount() % kCheckEvery == 0) played.hashes.push_back(StateHash::of(engine));
    if (during) during(engine);
  });
  // With a limit of 0 it is the replay that ends the loop; a live game needs a real limit.
  engine.setFrameLimit(frames);
  engine.runLoop();
  EXPECT_TRUE(session.finish(engine));
  played.steps = engine.stepCount();
  played.log.assign(engine.log().lines().begin(), engine.log().lines().end());
  return played;
}

// The same headless, stepping as fast as it can with no drawing.
Played play(HostOptions options, uint64_t frames, const fs::path& data,
            const std::function<void(engine::Engine&)>& during = {}) {
  // The options are a copy, so these two flags do not reach the caller's own set.
  options.headless = true;
  options.noDraw = true;
  return playOn(engine::SdlBackend::createOffscreen({960, 640}), options, frames, data, during);
}

// Options for a game that the self-player plays and records. A fixed seed makes the run
// repeatable.
HostOptions selfPlay(const fs::path& recording, uint64_t seed, const std::string& screen) {
  HostOptions o;
  o.autoplay = true;
  o.record = recording.string();
  o.seed = seed;
  o.startScreen = screen;
  return o;
}

// Sets neither seed nor screen: both come from the recording.
HostOptions replayOf(const fs::path& recording) {
  HostOptions o;
  o.replay = recording.string();
  return o;
}

// Counts lines holding the word with a space on both sides. "4 down 1 480" counts for "down",
// while a "key-down" line does not.
size_t lines(const std::string& text, const std::string& word) {
  size_t n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(" " + word + " ") != std::string::npos) ++n;
  return n;
}

class Replays : public testing::Test {
 protected:
  ScratchFolder scratch_;
  const fs::path& dir_ = scratch_.path();
  // Built from dir_, which refers into scratch_, so these three must stay in this order.
  const fs::path recording_ = dir_ / "run.txt";
};

TEST_F(Replays, ASelfPlayedRunReplaysToTheSameStateEverySixHundredSteps) {
  // 18000 steps, which gives 18000 / 600 = 30 fingerprints.
  constexpr uint64_t kFiveMinutes = 5 * 60 * 60;
  const Played live = play(selfPlay(recording_, 3, "run"), kFiveMinutes, dir_ / "live");
  ASSERT_EQ(live.hashes.size(), kFiveMinutes / kCheckEvery);
  const std::string text = readText(recording_);
  EXPECT_GT(lines(text, "down"), 100u) << "the self-player did touch the screen";
  EXPECT_NE(text.find("\nend 18000\n"), std::string::npos);

  // The folder is a fresh one, so nothing saved by the live run can help the replay along.
  const Played replayed = play(replayOf(recording_), 0, dir_ / "unused");
  EXPECT_EQ(replayed.steps, kFiveMinutes) << "the replay stops where the recording ended";
  ASSERT_EQ(replayed.hashes.size(), live.hashes.size());
  // Stops at the first difference and names its step: index 2 is step 1800. Later hashes would
  // differ as a consequence and tell nothing new.
  for (size_t i = 0; i < live.hashes.size(); ++i)
    ASSERT_EQ(replayed.hashes[i], live.hashes[i]) << "parted at step " << (i + 1) * kCheckEvery;
  // The fingerprint moves with the game, so equal lists mean an equal game.
  EXPECT_NE(live.hashes.front(), live.hashes.back());
}

// A run at 70 % of full speed (the player's option, saved with the settings) is recorded with
// the saved state it starts from, so its replay plays at the same speed to the same state; the
// summary marks it as assisted.
TEST_F(Replays, ASlowedRunReplaysToTheSameStateAndIsMarkedAssisted) {
  constexpr uint64_t kSteps = 20000;
  // The settings must be in the data folder before the game starts, as the recording stores the
  // state found at the start.
  fs::create_directories(dir_ / "live");
  writeText(dir_ / "live" / "settings.json", R"({"keyGameSpeed": 70})");
  HostOptions live = selfPlay(recording_, 5, "run");
  live.summary = (dir_ / "live.json").string();
  const Played played = play(live, kSteps, dir_ / "live");
  // The settings file has a space after the colon and the recording has none: the saved state is
  // written anew, not copied as text.
  EXPECT_NE(readText(recording_).find("\nstore {\"keyGameSpeed\":70}\n"), std::string::npos);

  HostOptions again = replayOf(recording_);
  again.summary = (dir_ / "replayed.json").string();
  const Played replayed = play(again, 0, dir_ / "unused");
  ASSERT_EQ(replayed.hashes.size(), played.hashes.size());
  for (size_t i = 0; i < played.hashes.size(); ++i)
    ASSERT_EQ(replayed.hashes[i], played.hashes[i]) << "parted at step " << (i + 1) * kCheckEvery;
  const std::string summary = readText(dir_ / "live.json");
  // The whole text must match, including the assisted mark and the speed, although the replay's
  // own data folder holds no settings.
  EXPECT_EQ(readText(dir_ / "replayed.json"), summary);
  EXPECT_NE(summary.find("\"assisted\": true"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"speed\": 70"), std::string::npos) << summary;

  // The same seed and play at full speed is another game.
  const Played full = play(selfPlay(dir_ / "full.txt", 5, "run"), kSteps, dir_ / "full");
  // Guards against a speed setting without effect, with which the comparisons above would hold
  // just as well.
  EXPECT_NE(full.hashes.back(), played.hashes.back());
}

// The player fires with a key of their own choosing. The recording keeps what the key did
// (attack), not which key it was, so the run replays the same whatever the bindings are then.
TEST_F(Replays, AChosenKeyIsRecordedAsWhatItDidAndReplaysWhateverTheBindings) {
  // Every hero shot fired, each held so that no later one can take its place in memory.
  using Shots = std::vector<engine::RefPtr<Bullet>>;
  // Returns a step callback that adds new hero shots to `seen`. The list is captured by reference
  // and has to outlive the run. Scenes other than the run are passed over.
  const auto heroShots = [](Shots& seen) {
    return [&seen](engine::Engine& e) {
      if (auto* run = ScreenLayer::of<SurviveScene>(e.runningScene()))
        for (const auto& b : run->bullets)
          if (b->side == Bullet::kHeroSide && std::find(seen.begin(), seen.end(), b) == seen.end())
            seen.push_back(b);
    };
  };
  // Queues down and up together, so a press is complete within one step and no key stays held.
  const auto pressAt = [](engine::Engine& e, const std::string& name) {
    for (auto type : {engine::InputEvent::Type::KeyDown, engine::InputEvent::Type::KeyUp}) {
      engine::InputEvent key;
      key.type = type;
      key.setKeyName(name);
      e.queueEvent(key);
    }
  };
  fs::create_directories(dir_ / "live");
  writeText(dir_ / "live" / "settings.json", R"({"keyGameKeyAttack": "l"})");
  HostOptions live;
  live.record = recording_.string();
  live.seed = 8;
  live.startScreen = "run";
  Shots liveShots;
  const auto watch = heroShots(liveShots);
  const Played played = play(live, 900, dir_ / "live", [&](engine::Engine& e) {
    watch(e);
    const uint64_t step = e.stepCount();
    // The first key starts the run; then L (attack) and J (nothing any more) in turn.
    if (step == 10) pressAt(e, "space");
    // Presses fall on steps 40, 80 and so on up to 880, which makes 22 within the 900 steps.
    // Multiples of 80 press L and the rest press J, eleven each.
    if (step > 30 && step % 40 == 0) pressAt(e, step % 80 == 0 ? "l" : "j");
  });
  const std::string text = readText(recording_);
  EXPECT_EQ(lines(text, "key-down"), 1u + 11u) << "Space and the eleven presses of L, not J";
  EXPECT_EQ(text.find(" l\n"), std::string::npos) << "no key of the keyboard is named";
  // Without a shot fired, the comparison of shot counts at the end would prove nothing.
  EXPECT_GT(liveShots.size(), 0u);

  const Played same = play(replayOf(recording_), 0, dir_ / "unused");
  EXPECT_EQ(same.hashes, played.hashes);

  // Replayed over saves that put attack on another key.
  std::string other = text;
  const std::string saved = "\"keyGameKeyAttack\":\"l\"";
  // The search text has to match the recording's compact form exactly: if it were not found,
  // replace would throw std::out_of_range.
  other.replace(other.find(saved), saved.size(), "\"keyGameKeyAttack\":\"m\"");
  writeText(dir_ / "other.txt", other);
  Shots replayedShots;
  play(replayOf(dir_ / "other.txt"), 0, dir_ / "unused", heroShots(replayedShots));
  // With attack now on M, the recorded presses still fire as many shots as L did in the live run.
  EXPECT_EQ(replayedShots.size(), liveShots.size());
}

TEST_F(Replays, TheRecordingIsOnDiskAsTheRunGoesAndACutFileReplaysUpToItsLastWholeLine) {
  std::string during;
  const Played live =
      play(selfPlay(recording_, 4, "run"), 3000, dir_ / "live", [&](engine::Engine& e) {
        // Reads the file in the middle of the run, while the recorder still has it open.
        if (e.stepCount() == 2400) during = readText(recording_);
      });
  const std::string whole = readText(recording_);
  ASSERT_GT(during.size(), 200u);
  EXPECT_EQ(whole.compare(0, during.size(), during), 0) << "the file only ever grows";
  // The end line is written when the run finishes, so its absence is what marks a recording as
  // incomplete.
  EXPECT_EQ(during.find("end"), std::string::npos);
  // Every event dispatched before the moment of reading was already in the file.
  const size_t firstLater = whole.find("\n2400 ");
  EXPECT_EQ(during.size(), firstLater == std::string::npos ? whole.rfind("end") : firstLater + 1);

  // As a crash would leave it: no end line and half a last line.
  const fs::path cut = dir_ / "cut.txt";
  const std::string kept = during + "2400 down 1 87";
  writeText(cut, kept);
  // The copy ends with a newline, so the search starts one character before it and finds the
  // newline that precedes the last whole line.
  const size_t lastLine = during.rfind('\n', during.size() - 2) + 1;
  // Reads the step number at the head of the line and stops at the space after it.
  const uint64_t lastStep = std::stoull(during.substr(lastLine));
  const Played replayed = play(replayOf(cut), 0, dir_ / "unused");
  // An event stamped with a step takes effect in the step after it, so one more step is played. If
  // the last whole line were stamped 2390, the replay would make 2391 steps.
  EXPECT_EQ(replayed.steps, lastStep + 1);
  // Loops over the replay's own hashes, because the cut run is shorter: 2391 steps would give
  // three, against the live run's five.
  for (size_t i = 0; i < replayed.hashes.size(); ++i)
    EXPECT_EQ(replayed.hashes[i], live.hashes[i]) << "step " << (i + 1) * kCheckEvery;
  bool warned = false;
  for (const std::string& line : replayed.log)
    warned = warned || line.find("cut short") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(Replays, ARecordingReplaysToTheSameSummaryInAWindowAndHeadless) {
  // Without a display, SDL's dummy video driver stands in for one. It must be chosen before the
  // window is opened below.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::ostringstream out, err;
  ASSERT_EQ(
      HostShell::run({"--headless", "--no-draw", "--autoplay", "--frames", "600", "--seed", "11",
                      "--data-dir", (dir_ / "data").string(), "--record", recording_.string()},
                     out, err),
      0)
      << err.str();
  // A window of another size than the offscreen one: the recorded points are design points.
  // The replay draws every frame into it as fast as it can instead of waiting out ten seconds.
  std::string error;
  auto window = FastWindow::open(error);
  // A machine that can open no window at all skips the rest, as there is nothing to compare the
  // headless replay with.
  if (!window) GTEST_SKIP() << "no window: " << error;
  const fs::path windowed = dir_ / "window.json", headless = dir_ / "headless.json";
  HostOptions replay = replayOf(recording_);
  replay.summary = windowed.string();
  const Played shown = playOn(std::move(window), replay, 0, dir_ / "unused");
  // No frame limit was given, so the count shows that the recording itself ended the run after its
  // 600 steps.
  EXPECT_EQ(shown.steps, 600u);
  ASSERT_EQ(HostShell::run({"--replay", recording_.string(), "--headless", "--no-draw", "--summary",
                            headless.string()},
                           out, err),
            0)
      << err.str();
  const std::string summary = readText(headless);
  EXPECT_NE(summary.find("\"steps\": 600"), std::string::npos) << summary;
  // Compared as text, so the summary must not depend on the window, its size or whether frames
  // were drawn.
  EXPECT_EQ(readText(windowed), summary);
}

// Two replays are compared with the live run and so with each other, which would also reveal a
// replay that changes its recording or leaves state behind for the next one.
TEST_F(Replays, TheSameRecordingGivesTheSameSummaryEveryTime) {
  std::ostringstream out, err;
  ASSERT_EQ(
      HostShell::run({"--headless", "--no-draw", "--autoplay", "--start", "vedu", "--frames",
                      "20000", "--seed", "2", "--data-dir", (dir_ / "data").string(), "--record",
                      recording_.string(), "--summary", (dir_ / "live.json").string()},
                     out, err),
      0)
      << err.str();
  for (const char* name : {"a.json", "b.json"})
    ASSERT_EQ(HostShell::run({"--replay", recording_.string(), "--headless", "--no-draw",
                              "--summary", (dir_ / name).string()},
                             out, err),
              0)
        << err.str();
  const std::string live = readText(dir_ / "live.json");
  // Makes sure the run took place on the stage that was asked for, since three equal summaries of
  // another stage would match as well.
  EXPECT_NE(live.find("\"stage\": 3"), std::string::npos) << live;
  EXPECT_EQ(readText(dir_ / "a.json"), live);
  EXPECT_EQ(readText(dir_ / "b.json"), live);
}

struct BadReplay {
  const char* name;
  std::string text;  // empty: no file at all
  // A part of the error line, as it reads after the file name.
  const char* fault;
};

class UnusableReplays : public testing::TestWithParam<BadReplay> {
 protected:
  ScratchFolder scratch_;
};

TEST_P(UnusableReplays, StopWithOneLineAndExitCodeTwo) {
  fs::path file = scratch_.path() / "bad.txt";
  // The words fifo, device and huge choose a special file and are not contents. An empty text
  // creates nothing, and other texts are written to the file as they are.
  const std::string& text = GetParam().text;
  // Files that are not what they seem: a FIFO nobody writes to, a device without end, a file
  // of more than 64 MiB (sparse: nothing needs reading to refuse it).
  if (text == "fifo") {
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  }
  if (text == "device") file = "/dev/zero";
  if (text == "huge") {
    writeText(file, "");
    // One byte over the limit: 64 x 1048576 + 1 = 67108865. Resizing an empty file leaves a hole,
    // so hardly any disk space is used.
    fs::resize_file(file, (size_t{64} << 20) + 1);
  }
  if (!text.empty() && text != "fifo" && text != "device" && text != "huge") writeText(file, text);
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"--headless", "--replay", file.string()}, out, err), 2);
  const std::string line = err.str();
  // The line must begin with the program's name and the full path, so position 0 is asked for and
  // not just a match somewhere.
  EXPECT_EQ(line.find("korvath-run: " + file.string() + ": "), 0u) << line;
  EXPECT_NE(line.find(GetParam().fault), std::string::npos) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  // Text from the recording is quoted in the message, and a raw escape code in it could steer the
  // terminal. The expected faults show such bytes spelled out, as in \x1b.
  EXPECT_EQ(line.find('\x1b'), std::string::npos) << "no escape code reaches the terminal";
}

const std::string kHeaderOfThisBuild =
    "korvath-replay 1\nversion " KORVATH_VERSION "\nseed 1\nclock 0\nscreen run\nstore {}\n";

// The case names become part of the test names, so they must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableReplays,
    testing::Values(
        BadReplay{"missing", "", "No such file"},
        BadReplay{"other_version",
                  "korvath-replay 1\nversion 0.0.9\nseed 1\nclock 0\nscreen run\nstore {}\nend 3\n",
                  "recorded by version 0.0.9, this is version " KORVATH_VERSION},
        BadReplay{"malformed_line", kHeaderOfThisBuild + "4 down 1 480\nend 9\n",
                  "line 7: cannot read \"4 down 1 480\""},
        BadReplay{"unknown_screen",
                  "korvath-replay 1\nversion " KORVATH_VERSION
                  "\nseed 1\nclock 0\nscreen moon\nstore {}\nend 3\n",
                  "no screen \"moon\""},
        BadReplay{"fifo", "fifo", "is not a regular file"},
        BadReplay{"device", "device", "is not a regular file"},
        BadReplay{"larger_than_64_mib", "huge", "is larger than 64 MiB"},
        BadReplay{"version_with_escape_codes",
                  "korvath-replay 1\nversion \x1b[2J\nseed 1\nclock 0\nscreen run\nstore {}\n"
                  "end 3\n",
                  "recorded by version \\x1b[2J, this is version"},
        BadReplay{"screen_with_escape_codes",
                  "korvath-replay 1\nversion " KORVATH_VERSION
                  "\nseed 1\nclock 0\nscreen \x1b]2;x\x07\nstore {}\nend 3\n",
                  "no screen \"\\x1b]2;x\\x07\""}),
    [](const testing::TestParamInfo<BadReplay>& info) { return info.param.name; });

// A set of options that are valid one by one but not together, with a part of the message expected
// for them.
struct Clash {
  const char* name;
  std::vector<std::string> args;
  const char* error;
};

class ClashingOptions : public testing::TestWithParam<Clash> {};

// The files r and s are not created here, so getting the message about the clash also shows that
// the options are checked before a recording is opened.
TEST_P(ClashingOptions, AreAUsageError) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run(GetParam().args, out, err), 2);
  EXPECT_NE(err.str().find(GetParam().error), std::string::npos) << err.str();
}

// A recording brings its own seed, screen and saved state, so options that set one of these
// contradict --replay and are refused instead of being silently ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClashingOptions,
    testing::Values(
        Clash{"no_draw_in_a_window", {"--no-draw"}, "--no-draw needs --headless"},
        Clash{"replay_and_autoplay", {"--replay", "r", "--autoplay"}, "cannot go together"},
        Clash{"replay_and_record", {"--replay", "r", "--record", "s"}, "cannot go together"},
        Clash{"replay_and_seed", {"--replay", "r", "--seed", "4"}, "from the recording"},
        Clash{"replay_and_start", {"--replay", "r", "--start", "run"}, "from the recording"},
        Clash{"replay_and_data", {"--replay", "r", "--data-dir", "d"}, "from the recording"}),
    [](const testing::TestParamInfo<Clash>& info) { return info.param.name; });

// --- self-play ---------------------------------------------------------------------------

constexpr int kTenMinutes = 10 * 60 * 60;

// How many steps the first run on the Vivo stage lasts with `player` answering every step.
int firstRunSteps(uint64_t seed, const std::function<void(harness::Harness&)>& player) {
  harness::Harness h({.seed = seed});
  h.show(SurviveScene::scene());
  // The player acts after each step, so what it queues is played in the next one. Both captured
  // objects outlive the loop below.
  h.engine().addStepListener([&] { player(h); });
  for (int step = 0; step < kTenMinutes; ++step) {
    h.step();
    const auto* run = h.find<SurviveScene>();
    // The index is the number of steps survived before the one that ended the run. The scene may
    // be missing for a moment, so the pointer is checked first.
    if (run && run->playState == SurviveScene::kOver) return step;
  }
  // A run still going after 36000 steps counts as that many, which keeps a very good player from
  // running forever.
  return kTenMinutes;
}

// Presses the run's buttons at random: the first touch, jump held and let go, attack, staff.
class RandomPlayer {
  // Below the jump button's picture, in its large touch area.
  static constexpr engine::Vec2 kJumpPad = ButtonLayout::kJump - engine::Vec2{0, 70};

 public:
  explicit RandomPlayer(uint64_t seed) : draws_(seed) {}
  // Acts once a step on a roll from 0 to 99: 0 to 3 toggles the jump touch, 4 to 12 taps attack,
  // 13 taps the staff, and the other 86 values do nothing. Jump has touch 2 and the taps touch 1,
  // so a tap can happen while jump is held.
  void operator()(harness::Harness& h) {
    const auto touch = [&](engine::InputEvent::Type type, int id, engine::Vec2 at) {
      engine::InputEvent e;
      e.type = type;
      e.touchId = id;
      e.point = at;
      // The points are already in design coordinates and must not be converted from window ones.
      e.inDesign = true;
      h.engine().queueEvent(e);
    };
    using Type = engine::InputEvent::Type;
    // A tap lasts one step: it is lifted at the place it went down, before a new tap can use the
    // same touch id.
    if (tapping_) touch(Type::TouchUp, 1, tapAt_);
    tapping_ = false;
    const int roll = static_cast<int>(draws_() % 100);
    if (roll < 4) {
      jump_ = !jump_;
      touch(jump_ ? Type::TouchDown : Type::TouchUp, 2, kJumpPad);
    } else if (roll < 14) {
      tapAt_ = roll < 13 ? ButtonLayout::kAttack : ButtonLayout::kSkill;
      touch(Type::TouchDown, 1, tapAt_);
      tapping_ = true;
    }
  }

 private:
  // The sequence of this generator is fixed by the C++ standard, so a seed gives the same draws
  // everywhere.
  std::mt19937 draws_;
  bool jump_ = false;
  bool tapping_ = false;
  // Remembered because attack and staff share one touch id, and the release has to land on the
  // button that was pressed.
  engine::Vec2 tapAt_;
};

// Three seeds are added up, so that one lucky or unlucky run does not decide the result. Both
// players get the same seeds and so the same starting conditions.
TEST(SelfPlay, OutlastsRandomInputOnTheRunButtons) {
  int selfPlayed = 0, random = 0;
  for (uint64_t seed : {1, 2, 3}) {
    std::unique_ptr<AutoPlayer> player;
    selfPlayed += firstRunSteps(seed, [&](harness::Harness& h) {
      // Created on the first call, because the engine it needs exists only inside firstRunSteps.
      // The pointer belongs to one seed, so every game gets a new player.
      if (!player) player = std::make_unique<AutoPlayer>(h.engine());
      player->act();
    });
    RandomPlayer presses(seed);
    random += firstRunSteps(seed, [&](harness::Harness& h) { presses(h); });
  }
  EXPECT_GT(selfPlayed, 2 * random) << "self-play " << selfPlayed << " steps, random " << random;
}

TEST(SelfPlay, TakesTryAgainAndPlaysRunAfterRun) {
  harness::Harness h;
  h.show(SurviveScene::scene());
  AutoPlayer player(h.engine());
  // Once attached, the player acts on its own as the engine steps, so the loop below does nothing
  // but step.
  player.attach();
  RunTally tally(h.engine());
  tally.attach();
  // Ends as soon as two runs are on the tally. The limit of 108000 steps turns a player stuck on
  // the game-over screen into a failure instead of an endless loop.
  for (int step = 0; step < 3 * kTenMinutes && tally.runs().size() < 2; ++step) h.step();
  ASSERT_EQ(tally.runs().size(), 2u);
  for (const RunTally::Run& run : tally.runs()) {
    EXPECT_EQ(run.stage, 1);
    EXPECT_GT(run.score, 0);
  }
  // Different end states show that the second entry is a game of its own and not the first one
  // counted twice.
  EXPECT_NE(tally.runs()[0].hash, tally.runs()[1].hash);
}

}  // namespace
