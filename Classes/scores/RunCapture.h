#pragma once
// One run's recording, kept in memory as it is played, in the replay format (ReplayFile): the
// header when the run screen is built (the seed it was built with, the saved state as it stood),
// the input from the screen's first step on, each at its step counted from there, and the end
// line at its game over. A recording that would not fit in a post stops and is no recording.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ReplayFile.h"

class RunCapture {
 public:
  // Within the service's 1 MiB post, with room for the rest of the post.
  static constexpr size_t kMaxBytes = size_t{800} << 10;

  // A run screen is being built from `header` (its clock is set when it enters).
  void open(engine::ReplayFile header);
  // Its screen `screen` first steps in `step`, at wall-clock second `clock`. Nothing when no
  // run is open.
  void enter(uint64_t step, int64_t clock, const std::string& screen);
  void record(uint64_t step, const engine::InputEvent& event);
  // The run is over during `step`: its recording, ended there; nothing when no run was
  // entered or it grew too long. Either way nothing is recorded until the next run opens.
  std::optional<std::string> close(uint64_t step);
  bool recording() const { return state_ == State::Entered; }

 private:
  enum class State { Idle, Opened, Entered, TooLong };
  void append(const std::string& line);
  State state_ = State::Idle;
  engine::ReplayFile header_;
  uint64_t firstStep_ = 0;
  std::string events_;
};
