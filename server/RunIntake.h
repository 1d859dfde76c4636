#pragma once
// Takes a posted run: checks the post (its shape, the player, the name, the rate limits, the
// recording) on the request thread, queues what is worth replaying, and waits a little for
// the verdict. Nothing is stored for a post refused here. Also words every verdict the way
// the API answers it.

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ReplayFile.h"
#include "server/Boards.h"
#include "server/RateLimiter.h"
#include "server/RunStore.h"
#include "server/ServiceClock.h"
#include "server/VerifierPool.h"

namespace scores {

struct Answer {
  int status = 200;
  nlohmann::json body;
};

class RunIntake {
 public:
  struct Settings {
    std::chrono::milliseconds verdictWait{2000};
    double playerPerMinute = 6;
    double playerBurst = 10;
    double addressPerMinute = 60;
    double addressBurst = 60;
  };

  RunIntake(RunStore& store, VerifierPool& pool, ServiceClock& clock, Settings settings);
  Answer post(const std::string& body, const std::string& address);
  // A stored run's verdict as the API words it (the answer to a post, and to GET
  // /api/runs/RUN): pending, rejected with its reason, or accepted with its ranks.
  nlohmann::json verdict(int64_t run, const RunStatus& status);

 private:
  Answer refuse(const std::string& reason) const;
  // The day of the daily run the recording plays, or empty: its seed and stage are those of
  // the day its clock names, and that day is today or yesterday (a post may wait offline).
  std::string dailyDay(const engine::ReplayFile& file, int stage) const;

  RunStore& store_;
  VerifierPool& pool_;
  ServiceClock& clock_;
  Boards boards_;
  const Settings settings_;
  RateLimiter players_;
  RateLimiter addresses_;
};

}  // namespace scores
