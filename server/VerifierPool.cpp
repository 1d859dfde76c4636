/*
 * Worker threads claim runs from the store, replay them and write a verdict back, while request
 * threads may block in await() until a verdict shows up. start() launches the workers, wake() cuts
 * their rest short, and stop(), which the destructor also calls, joins them. mutex_ guards the
 * counters, the sets and running_, and is let go around store and replay calls so that a slow
 * replay holds up nobody. queued_ carries news to the workers, verdict_ to those waiting for
 * results.
 */
#include "server/VerifierPool.h"

#include <cmath>

#include "server/ClaimCheck.h"

namespace scores {

VerifierPool::VerifierPool(RunStore& store, RunVerifier& verifier, ServiceClock& clock,
                           ServiceLog& log, Settings settings)
    : store_(store), verifier_(verifier), clock_(clock), log_(log), settings_(settings) {}

VerifierPool::~VerifierPool() {
  stop();
}

void VerifierPool::start() {
  std::lock_guard lock(mutex_);
  if (running_) return;
  running_ = true;
  for (int i = 0; i < settings_.workers; ++i) threads_.emplace_back([this] { work(); });
}

void VerifierPool::stop() {
  {
    std::lock_guard lock(mutex_);
    running_ = false;
  }
  queued_.notify_all();
  // Joined without the mutex: a worker has to take it again before it can see that running_ is
  // false and leave.
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void VerifierPool::wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  queued_.notify_one();
}

void VerifierPool::work() {
  std::unique_lock lock(mutex_);
  while (running_) {
    // Read before the store is looked at, so a wake() that arrives during the look makes the wait
    // below end at once instead of being missed.
    const uint64_t seen = wakes_;
    // Raised before the lock is let go, so waitIdle cannot take a worker about to claim a run for
    // an idle one.
    ++busy_;
    lock.unlock();
    bool verified = false;
    try {
      verified = verifyOne();
    } catch (const std::exception& e) {
      log_.error(std::string("verification: ") + e.what());
    }
    lock.lock();
    --busy_;
    verdict_.notify_all();
    if (!verified)
      queued_.wait_for(lock, settings_.poll, [&] { return !running_ || wakes_ != seen; });
  }
}

bool VerifierPool::verifyOne() {
  const int64_t now = clock_.now();
  const auto claimed = store_.claim(now, now - settings_.leaseSeconds);
  if (!claimed) return false;
  const auto began = std::chrono::steady_clock::now();
  const ReplayOutcome outcome = verifier_.replay(claimed->run.recording);
  if (!outcome.failure.empty())
    log_.error("run " + std::to_string(claimed->id) + ": " + outcome.failure);
  // Left claimed, to be tried again once the claim is stale; the worker rests before its next
  // claim rather than claiming every waiting run while it cannot replay any.
  if (outcome.serviceFault) return false;
  if (const auto refusal = ClaimCheck::refusal(outcome, claimed->run)) {
    store_.reject(*claimed, *refusal, clock_.now());
  } else {
    // The claim check let exactly one result through.
    ClaimedRun decided = *claimed;
    decided.assisted = outcome.results.front().speed < 100;
    store_.accept(decided, clock_.now());
  }
  decided(claimed->id, std::chrono::steady_clock::now() - began);
  return true;
}

void VerifierPool::decided(int64_t run, std::chrono::steady_clock::duration took) {
  {
    std::lock_guard lock(mutex_);
    ++verdicts_;
    if (awaited_.count(run)) known_.insert(run);
    // A slowly moving mean: one odd replay does not change the estimate much.
    meanSeconds_ = 0.9 * meanSeconds_ + 0.1 * std::chrono::duration<double>(took).count();
  }
  verdict_.notify_all();
}

std::optional<RunStatus> VerifierPool::await(int64_t run, std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  std::unique_lock lock(mutex_);
  awaited_.insert(run);
  std::optional<RunStatus> status;
  while (true) {
    // Cleared before the store is read: a verdict that lands during the read puts the run back,
    // and the wait below returns at once.
    known_.erase(run);
    lock.unlock();
    status = store_.status(run);
    lock.lock();
    if (status && status->state != RunState::Pending) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      status.reset();
      break;
    }
    // Decided here, or by another process (seen at the next look).
    verdict_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + settings_.poll),
                        [&] { return known_.count(run) > 0; });
  }
  awaited_.erase(run);
  known_.erase(run);
  return status;
}

bool VerifierPool::likelyWithin(std::chrono::milliseconds budget) {
  const int64_t waiting = store_.waiting();
  std::lock_guard lock(mutex_);
  if (!running_ || threads_.empty()) return false;
  // Five waiting runs on two workers make 3 rounds; at a mean of 0.5 s that is 1.5 s, so a budget
  // of 1500 ms is just enough.
  const double rounds =
      std::ceil(static_cast<double>(waiting) / static_cast<double>(threads_.size()));
  return rounds * meanSeconds_ <= std::chrono::duration<double>(budget).count();
}

void VerifierPool::waitIdle() {
  std::unique_lock lock(mutex_);
  while (true) {
    const uint64_t seen = verdicts_;
    lock.unlock();
    const bool empty = store_.waiting() == 0;
    lock.lock();
    if (empty && busy_ == 0) return;
    verdict_.wait_for(lock, settings_.poll, [&] { return verdicts_ != seen; });
  }
}

}  // namespace scores
