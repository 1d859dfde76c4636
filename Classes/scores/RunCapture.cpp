/*
 * Gathers one run's events as text, moving from Idle to Opened, Entered and back to Idle through
 * open(), enter() and close(). Calls out of that order record nothing, and open() starts afresh
 * from any state.
 */
#include "scores/RunCapture.h"

void RunCapture::open(engine::ReplayFile header) {
  header_ = std::move(header);
  events_.clear();
  state_ = State::Opened;
}

void RunCapture::enter(uint64_t step, int64_t clock, const std::string& screen) {
  if (state_ != State::Opened) return;
  firstStep_ = step;
  header_.clock = clock;
  header_.screen = screen;
  state_ = State::Entered;
}

void RunCapture::record(uint64_t step, const engine::InputEvent& event) {
  if (state_ != State::Entered || !engine::ReplayFile::recordable(event)) return;
  // Steps count from the run's first: with firstStep_ 500, an event in step 503 is written at 3.
  append(engine::ReplayFile::eventLine({step - firstStep_, event}));
}

void RunCapture::append(const std::string& line) {
  if (events_.size() + line.size() > kMaxBytes) {
    // TooLong makes record() ignore the rest and close() return nothing.
    state_ = State::TooLong;
    events_.clear();
    return;
  }
  events_ += line;
}

std::optional<std::string> RunCapture::close(uint64_t step) {
  const bool entered = state_ == State::Entered;
  state_ = State::Idle;
  if (!entered) return std::nullopt;
  // The step of the game over is played too, so that the replay reaches its hooks.
  std::string text =
      header_.headerText() + events_ + engine::ReplayFile::endLine(step - firstStep_ + 1);
  events_.clear();
  return text;
}
