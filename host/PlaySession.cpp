/*
 * Wraps one run of the game with recording, replay, self-play and a summary. Control passes
 * through prepare, then beforeLaunch by way of the hook prepare leaves in the host, then started,
 * then finish. Seed, clock and first screen are settled in prepare and go into the header of a
 * recording, so that a replay can begin from the same state.
 */
#include "host/PlaySession.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/ScreenDirectory.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/InputReplayer.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/ResourceFile.h"
#include "engine/core/SettingsStore.h"
#include "replay/RunTally.h"

namespace {

// A fresh folder under the system's temporary folder; empty on failure.
std::string scratchFolder() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "korvath-replay-XXXXXX");
  // mkdtemp replaces the X's in place, so afterwards the pattern is the path of the new folder.
  if (ec || !mkdtemp(pattern.data())) return {};
  return pattern;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing writes out what is still buffered, so a full disk shows in the check below.
  out.close();
  return !out.fail();
}

}  // namespace

// Only a reference is kept: the options must outlive the session.
PlaySession::PlaySession(const HostOptions& options) : options_(options) {}

PlaySession::~PlaySession() {
  if (scratch_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

bool PlaySession::usesStepClock() const {
  return !options_.record.empty() || !options_.replay.empty() || options_.autoplay;
}

bool PlaySession::prepare(NativeHost& host, std::string& error) {
  firstScreen_ = host.firstScreen.empty() ? ScreenDirectory::defaultScreen() : host.firstScreen;
  clock_ = static_cast<int64_t>(std::time(nullptr));
  if (!options_.replay.empty()) {
    const auto fail = [&](const std::string& why) {
      error = options_.replay + ": " + why;
      return false;
    };
    std::string why;
    // Only a regular file, read whole within the cap: /dev/zero or a FIFO is refused at once.
    const auto text =
        engine::ResourceFile::read(options_.replay, why, engine::ReplayFile::kMaxBytes);
    if (!text) return fail(why);
    auto file = engine::ReplayFile::parse(*text, why, replayWarning_);
    if (!file) return fail(why);
    using engine::PrintableText;
    // The match is exact: a recording from any other version is refused before the host is
    // changed.
    if (file->version != KORVATH_VERSION)
      return fail("recorded by version " + PrintableText::quoted(file->version) +
                  ", this is version " KORVATH_VERSION);
    if (!ScreenDirectory::has(file->screen))
      return fail("no screen \"" + PrintableText::quoted(file->screen) + "\"");
    scratch_ = scratchFolder();
    // scratch_ is already set here, so the destructor removes the folder even when this write
    // fails.
    if (scratch_.empty() || !writeText(scratch_ + "/settings.json", file->store))
      return fail("no scratch folder for the recorded saved state");
    host.config.dataDir = scratch_;
    host.firstScreen = firstScreen_ = file->screen;
    seed_ = file->seed;
    clock_ = file->clock;
    host.seed = seed_;
    // Moved from last, since the lines above still read the file's fields.
    replayer_ = std::make_unique<engine::InputReplayer>(std::move(*file));
  } else if (usesStepClock()) {
    // A recording must name its seed, so the game may not pick one from the clock itself.
    seed_ = host.seed.value_or(std::random_device{}());
    host.seed = seed_;
  }
  // The hook holds this session's address, so the session must still exist when the game launches.
  host.beforeLaunch = [this](engine::Engine& engine) { beforeLaunch(engine); };
  return true;
}

void PlaySession::beforeLaunch(engine::Engine& engine) {
  if (usesStepClock()) engine.setStepClock(clock_);
  if (replayer_) replayer_->attach(engine);
  // A replay can be recorded as well; the new header then carries the replayed seed, clock and
  // screen.
  if (options_.record.empty()) return;
  engine::ReplayFile header;
  header.version = KORVATH_VERSION;
  header.seed = seed_;
  header.clock = clock_;
  header.screen = firstScreen_;
  header.store = engine.store().contents().dump();
  recorder_ = engine::InputRecorder::open(options_.record, header, engine.log(), recordError_);
  if (recorder_) recorder_->attach(engine);
}

bool PlaySession::started(engine::Engine& engine, std::string& error) {
  // beforeLaunch cannot return a failure, so it leaves the reason in recordError_ for this check.
  if (!recordError_.empty()) {
    error = options_.record + ": cannot record (" + recordError_ + ")";
    return false;
  }
  if (!replayWarning_.empty()) engine.log().warn(options_.replay + ": " + replayWarning_);
  if (options_.noDraw) engine.setDrawing(false);
  if (options_.autoplay) {
    player_ = std::make_unique<AutoPlayer>(engine);
    player_->attach();
  }
  if (!options_.summary.empty()) {
    tally_ = std::make_unique<RunTally>(engine);
    tally_->attach();
  }
  return true;
}

bool PlaySession::finish(engine::Engine& engine) {
  if (recorder_) recorder_->finish(engine.stepCount());
  player_.reset();
  // No tally means no summary was asked for, which counts as success.
  if (!tally_) return true;
  const bool written = writeText(options_.summary, tally_->summary().dump(2) + "\n");
  // The tally holds on to the last run's screen, which must go while the engine is there.
  tally_.reset();
  if (!written) engine.log().error(options_.summary + ": cannot write the summary");
  return written;
}
