#include "server/ScoresProgram.h"

#include <signal.h>

#include <filesystem>
#include <thread>

#include "server/ReplayProcess.h"
#include "server/ScoreService.h"

namespace scores {

namespace {

constexpr int kFailure = 1;

// The stop signals are taken by one thread that waits for them, so that the service ends
// cleanly (the workers finish their replays, the store closes).
sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

int ScoresProgram::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ServiceOptions options;
  std::string error;
  if (!ServiceCommandLine::parse(args, options, error)) {
    err << "korvath-scores: " << error << "\n";
    return ServiceCommandLine::kUsageError;
  }
  if (options.help) {
    out << ServiceCommandLine::help();
    return 0;
  }
  if (options.version) {
    out << "korvath-scores " << KORVATH_VERSION << "\n";
    return 0;
  }
  if (!options.replayRun.empty())
    return ReplayProcess::runChild(options.replayRun, options.resources, options.cpuSeconds);

  ServiceLog log;
  std::unique_ptr<RunStore> store;
  try {
    store = ScoreService::openStore(options);
  } catch (const std::exception& e) {
    // The connection string may hold a password: the log names only what failed.
    err << "korvath-scores: cannot open the database: " << e.what() << "\n";
    return kFailure;
  }
  std::error_code ec;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) {
    err << "korvath-scores: cannot find its own program to replay with\n";
    return kFailure;
  }
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ServiceClock clock;
  ScoreService service(options, std::move(store),
                       std::make_unique<ReplayProcess>(program, options.resources,
                                                       ReplayProcess::Limits{options.cpuSeconds}),
                       clock, log);
  if (service.bind() < 0) {
    err << "korvath-scores: cannot listen on " << options.host << ":" << options.port << "\n";
    return kFailure;
  }
  log.info("listening on " + options.host + ":" + std::to_string(options.port) + " with " +
           std::to_string(ScoreService::workersFor(options)) + " replay workers");
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    log.info("stopping");
    service.stop();
  });
  service.pool().start();
  service.run();
  // Stopped some other way than by a signal: the waiting thread still needs one.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}

}  // namespace scores
