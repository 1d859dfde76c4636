#pragma once
// The workers that replay waiting runs, never on a thread that reads requests. Each takes the
// oldest waiting run from the store (which several processes may share), replays it, and
// writes its verdict; a post's request thread may wait a little for that verdict. A worker
// looks at the store again when a run is queued here, and every `poll` otherwise, for runs
// that other processes queued.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "server/RunStore.h"
#include "server/RunVerifier.h"
#include "server/ServiceClock.h"
#include "server/ServiceLog.h"

namespace scores {

class VerifierPool {
 public:
  struct Settings {
    int workers = 2;
    int64_t leaseSeconds = 600;  // a claim older than this belongs to a worker that died
    std::chrono::milliseconds poll{500};
  };

  VerifierPool(RunStore& store, RunVerifier& verifier, ServiceClock& clock, ServiceLog& log,
               Settings settings);
  ~VerifierPool();
  VerifierPool(const VerifierPool&) = delete;
  VerifierPool& operator=(const VerifierPool&) = delete;

  void start();
  // Lets every worker finish the replay it is on, then ends them.
  void stop();
  // A run was queued.
  void wake();
  // The verdict of `run` once it is known, waiting at most `budget`; nothing while pending.
  std::optional<RunStatus> await(int64_t run, std::chrono::milliseconds budget);
  // Whether the runs waiting now are likely to be decided within `budget`, from how long
  // replays have taken so far.
  bool likelyWithin(std::chrono::milliseconds budget);
  // Blocks until no run is waiting and no worker is replaying.
  void waitIdle();

 private:
  void work();
  // Replays one waiting run; false when none was waiting or it could not be replayed.
  bool verifyOne();
  void decided(int64_t run, std::chrono::steady_clock::duration took);

  RunStore& store_;
  RunVerifier& verifier_;
  ServiceClock& clock_;
  ServiceLog& log_;
  const Settings settings_;
  std::vector<std::thread> threads_;

  std::mutex mutex_;
  std::condition_variable queued_;   // workers wait here for runs
  std::condition_variable verdict_;  // posts and waitIdle wait here for verdicts
  bool running_ = false;
  uint64_t wakes_ = 0;
  uint64_t verdicts_ = 0;
  int busy_ = 0;
  std::set<int64_t> awaited_;  // runs a request thread waits for
  std::set<int64_t> known_;    // of those, the ones decided here
  double meanSeconds_ = 0.5;   // of a replay, before any was measured
};

}  // namespace scores
