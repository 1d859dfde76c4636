#pragma once
// The whole service put together from its options: a store, the verifier, the pool of workers
// that replay, the intake of posts and the HTTP server in front of them.

#include <memory>

#include "server/RunIntake.h"
#include "server/RunStore.h"
#include "server/RunVerifier.h"
#include "server/ScoreServer.h"
#include "server/ServiceClock.h"
#include "server/ServiceCommandLine.h"
#include "server/ServiceLog.h"
#include "server/VerifierPool.h"

namespace scores {

class ScoreService {
 public:
  ScoreService(const ServiceOptions& options, std::unique_ptr<RunStore> store,
               std::unique_ptr<RunVerifier> verifier, ServiceClock& clock, ServiceLog& log);
  ~ScoreService();

  // Binds the options' address (port 0: a free one); the port, or -1.
  int bind();
  // Serves until stop(); the workers replay once pool().start() is called.
  void run();
  void stop();
  VerifierPool& pool() { return pool_; }
  RunStore& store() { return *store_; }

  // Opens the store the option names; throws when it cannot.
  static std::unique_ptr<RunStore> openStore(const ServiceOptions& options);
  // The workers when the options leave it to the machine.
  static int workersFor(const ServiceOptions& options);

 private:
  const ServiceOptions options_;
  std::unique_ptr<RunStore> store_;
  std::unique_ptr<RunVerifier> verifier_;
  VerifierPool pool_;
  RunIntake intake_;
  ScoreServer server_;
};

}  // namespace scores
