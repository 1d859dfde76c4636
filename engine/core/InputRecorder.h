#pragma once
// Writes a recorded run (ReplayFile) as the run goes: the header when it opens, one line per
// event as the engine dispatches it, the end line when it finishes. Each line goes to the
// file at once, so a crash of the game keeps everything played before it; the file is synced
// to the disk at most once a second of wall time and when it finishes.

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/ReplayFile.h"

namespace engine {

class Engine;
class Log;

class InputRecorder {
 public:
  // Creates (or replaces) `path` with the header of `header`; empty on failure, and `error`
  // says why.
  static std::unique_ptr<InputRecorder> open(const std::string& path, const ReplayFile& header,
                                             Log& log, std::string& error);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Records everything `engine` dispatches from now on.
  void attach(Engine& engine);
  void record(uint64_t step, const InputEvent& event);
  // Writes the end line and syncs the file; nothing is recorded after it.
  void finish(uint64_t steps);

 private:
  InputRecorder(int fd, std::string path, Log& log);
  void write(const std::string& text);
  void sync();
  int fd_;
  std::string path_;
  Log& log_;
  std::chrono::steady_clock::time_point lastSync_;
  bool unsynced_ = false;
};

}  // namespace engine
