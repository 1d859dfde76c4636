/*
 * Builds the service's parts from the options and wires them together: the pool and the intake
 * share one store, and the server passes posts to the intake. It also picks the kind of store and
 * the number of workers. Call bind() before run().
 */
#include "server/ScoreService.h"

#include <algorithm>
#include <thread>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace scores {

namespace {

bool postgres(const std::string& database) {
  // rfind with position 0 tests only the start of the string; whatever does not start so is opened
  // with SQLite.
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

}  // namespace

int ScoreService::workersFor(const ServiceOptions& options) {
  if (options.workers > 0) return options.workers;
  // Leaves one core free: 8 cores give 7 workers. An unknown count is reported as 0, which max()
  // raises to 1.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
}

std::unique_ptr<RunStore> ScoreService::openStore(const ServiceOptions& options) {
  // Every request thread and worker may hold a connection at once.
  if (postgres(options.database))
    return PostgresStore::open(options.database, options.threads + workersFor(options));
  return SqliteStore::open(options.database);
}

// Members are built in the order the header declares them, and each uses earlier ones, so that
// order must stay. The per-minute rates are passed twice because the burst equals a minute's
// allowance.
ScoreService::ScoreService(const ServiceOptions& options, std::unique_ptr<RunStore> store,
                           std::unique_ptr<RunVerifier> verifier, ServiceClock& clock,
                           ServiceLog& log)
    : options_(options),
      store_(std::move(store)),
      verifier_(std::move(verifier)),
      pool_(*store_, *verifier_, clock, log,
            {workersFor(options), 600, std::chrono::milliseconds(500)}),
      intake_(*store_, pool_, clock,
              {options.verdictWait, options.playerPerMinute, options.playerPerMinute,
               options.addressPerMinute, options.addressPerMinute}),
      server_(*store_, intake_, clock, log, {options.threads, 1 << 20, options.web}) {}

ScoreService::~ScoreService() {
  stop();
}

int ScoreService::bind() {
  return server_.bind(options_.host, options_.port);
}

void ScoreService::run() {
  server_.run();
}

void ScoreService::stop() {
  // The server stops first so that new posts cease before the workers do. The destructor repeats
  // both calls.
  server_.stop();
  pool_.stop();
}

}  // namespace scores
