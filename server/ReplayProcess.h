#pragma once
// Replays each recording in a child process of the service's own program (its --replay-run
// mode, see ReplayRun): the recording goes into a private scratch folder, the child's CPU time
// is capped, and a child that overruns its time is killed. Its outcome comes back on its
// standard output.

#include <atomic>
#include <string>

#include "server/RunVerifier.h"

namespace scores {

class ReplayProcess : public RunVerifier {
 public:
  struct Limits {
    int cpuSeconds = 120;   // ten simulated hours replay in well under a minute
    int wallSeconds = 300;  // a child that is not even using its CPU is stuck
  };
  // `program`: the service's own program; `resources`: passed on (empty: found beside it).
  ReplayProcess(std::string program, std::string resources, Limits limits);
  ~ReplayProcess() override;
  ReplayProcess(const ReplayProcess&) = delete;
  ReplayProcess& operator=(const ReplayProcess&) = delete;

  ReplayOutcome replay(const std::string& recording) override;

  // The child's side: caps its own CPU time, replays `file` and prints the outcome as JSON.
  static int runChild(const std::string& file, const std::string& resources, int cpuSeconds);

 private:
  ReplayOutcome spawn(const std::string& file);
  const std::string program_;
  const std::string resources_;
  const Limits limits_;
  std::string scratch_;
  std::atomic<uint64_t> files_{0};
};

}  // namespace scores
