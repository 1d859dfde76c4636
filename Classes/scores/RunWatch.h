#pragma once
// A run from the score boards played again in the game's own view, as --replay plays one: its
// recorded screen built on its seed, on a scratch copy of its saved state (the player's own
// progress is put aside untouched, and nothing the watched run writes reaches it), fed the
// recorded input at the recorded steps while live input is held back. Back (the key, the pad
// or the button drawn over the run) leaves for the screen the watch was started from.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/InputReplayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"

namespace engine {
class Engine;
}

class RunWatch {
 public:
  using Back = std::function<engine::RefPtr<engine::Scene>()>;
  // A watch of `recording`, posted by `who`; nothing, and `error` says why, when it is no run
  // this build can play.
  static std::unique_ptr<RunWatch> open(const std::string& recording, const std::string& who,
                                        Back back, std::string& error);
  // Puts the player's progress back if the watch is still on.
  ~RunWatch();
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  // Opens the recorded screen on `engine`.
  void begin(engine::Engine& engine);
  // The watched screen first steps in `step`.
  void entered(uint64_t step);
  // Back was asked for; leave() is then due, outside the engine's own calls.
  bool leaving() const { return leaving_; }
  // Ends the watch: live input, the player's progress and the screen of `back`.
  void leave();

 private:
  RunWatch(engine::ReplayFile file, std::string who, Back back);
  bool live(const engine::InputEvent& event);
  void restore();
  engine::ReplayFile header_;
  engine::InputReplayer replayer_;
  std::string who_;
  Back back_;
  engine::Engine* engine_ = nullptr;
  std::unique_ptr<engine::SettingsStore> players_;  // put aside while the watch is on
  bool entered_ = false;
  bool leaving_ = false;
};
