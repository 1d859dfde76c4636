#pragma once
// What --record, --replay, --summary and --autoplay add around one run of the game: before
// the start it reads the recording to replay (its seed, clock, first screen and saved state,
// the state put in a scratch data folder so the player's own saves stay untouched) or picks
// the seed a recording will start from; once the engine exists it attaches the recorder or
// the replayer, the self-player and the run tally; at the end it closes the recording and
// writes the summary. Recorded, replayed and self-played runs read a clock that follows the
// steps, so that they are a function of their seed and their input.

#include <memory>
#include <string>

#include "app/NativeHooks.h"
#include "host/CommandLine.h"

namespace engine {
class InputRecorder;
class InputReplayer;
}  // namespace engine
class AutoPlayer;
class RunTally;

class PlaySession {
 public:
  explicit PlaySession(const HostOptions& options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Fills in what the session decides of the start. False when the recording to replay cannot
  // be used (then `error` is one line naming the file and the fault: a usage error).
  bool prepare(NativeHost& host, std::string& error);
  // The game has started on `engine`; false when the recording could not be opened (then
  // `error` says why).
  bool started(engine::Engine& engine, std::string& error);
  // The loop has ended: closes the recording and writes the summary; false (and one log line)
  // when the summary could not be written.
  bool finish(engine::Engine& engine);

 private:
  void beforeLaunch(engine::Engine& engine);
  bool usesStepClock() const;
  const HostOptions& options_;
  std::string replayWarning_;
  std::string scratch_;  // the replay's data folder, removed at the end
  std::unique_ptr<engine::InputReplayer> replayer_;
  std::unique_ptr<engine::InputRecorder> recorder_;
  std::unique_ptr<AutoPlayer> player_;
  std::unique_ptr<RunTally> tally_;
  std::string firstScreen_;
  uint64_t seed_ = 0;
  int64_t clock_ = 0;
  std::string recordError_;
};
