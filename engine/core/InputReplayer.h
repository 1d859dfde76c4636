#pragma once
// Feeds a recorded run's events to the engine at the steps they were dispatched on, in
// place of live input, and ends the engine when the recorded run had ended (a file cut short:
// after the step of its last event).

#include "engine/core/ReplayFile.h"

namespace engine {

class Engine;

class InputReplayer {
 public:
  explicit InputReplayer(ReplayFile file);
  // Takes over the engine's input from now on.
  void attach(Engine& engine);
  // Hands over the events of `step`; at the last step ends the engine instead.
  void feed(Engine& engine, uint64_t step);
  uint64_t lastStep() const { return end_; }
  // The recorded step 0 is the engine's step `step` (a run watched within the game).
  void startAt(uint64_t step) { start_ = step; }
  // At the recorded end the engine goes on, with no input, instead of ending.
  void keepRunningAtEnd() { endsEngine_ = false; }

 private:
  ReplayFile file_;
  size_t next_ = 0;
  uint64_t end_ = 0;
  uint64_t start_ = 0;
  bool endsEngine_ = true;
};

}  // namespace engine
