/*
 * Plays a recording in a child process and turns whatever happens to that child into an outcome.
 * replay() writes the scratch file, spawn() starts the program on it and collects its output
 * through a pipe, and runChild() is what the child executes. Failures to set up or start the child
 * are marked as service faults, while a child that times out, dies or exits with an error is a
 * plain failure.
 */
#include "server/ReplayProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "server/ReplayRun.h"

extern char** environ;

namespace scores {

namespace {

// An outcome is a few hundred bytes; anything much longer is not one.
constexpr size_t kMostOutput = 1 << 20;

ReplayOutcome failed(std::string why) {
  ReplayOutcome outcome;
  outcome.failure = std::move(why);
  return outcome;
}

ReplayOutcome serviceFault(std::string why) {
  ReplayOutcome outcome = failed(std::move(why));
  outcome.serviceFault = true;
  return outcome;
}

// Returns an empty string on failure, which replay() later reports as a service fault instead of
// the constructor throwing.
std::string scratchFolder() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "korvath-scores-XXXXXX");
  if (ec || !mkdtemp(pattern.data())) return {};
  return pattern;
}

// Reads the child's output until it closes it or the deadline passes; false on the deadline.
bool readUntil(int fd, std::chrono::steady_clock::time_point deadline, std::string& out) {
  char buffer[4096];
  while (true) {
    // Recomputed on each pass, so neither interruptions nor a trickle of output extends the
    // deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return false;
    if (n < 0) return true;  // nothing more to read; the output shows what came
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return true;
    // Output past the limit is dropped but still read, so the child does not block on a full pipe.
    if (out.size() < kMostOutput) out.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

ReplayProcess::ReplayProcess(std::string program, std::string resources, Limits limits)
    : program_(std::move(program)),
      resources_(std::move(resources)),
      limits_(limits),
      scratch_(scratchFolder()) {}

ReplayProcess::~ReplayProcess() {
  if (scratch_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

ReplayOutcome ReplayProcess::replay(const std::string& recording) {
  if (scratch_.empty()) return serviceFault("no scratch folder for the recordings");
  // The atomic counter gives concurrent replays different file names.
  const std::string file = scratch_ + "/run-" + std::to_string(files_++) + ".txt";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << recording;
    // Closing flushes the buffer, so a full disk shows up in the check that follows.
    out.close();
    if (out.fail()) return serviceFault(file + ": cannot write the recording");
  }
  ReplayOutcome outcome = spawn(file);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return outcome;
}

ReplayOutcome ReplayProcess::spawn(const std::string& file) {
  std::vector<std::string> args{program_, "--replay-run", file, "--cpu-seconds",
                                std::to_string(limits_.cpuSeconds)};
  if (!resources_.empty()) args.insert(args.end(), {"--resources", resources_});
  // The pointers refer to the strings in args, so args must not change from here on.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int fds[2];
  // Close-on-exec keeps both ends out of other programs started meanwhile; the copy made on
  // standard output stays open in the child.
  if (pipe2(fds, O_CLOEXEC) != 0) return serviceFault("no pipe to a replay");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The service's sockets and database stay with the service.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // The service keeps its stop signals for one thread; a replay takes them as any program.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program_.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // While the service held the write end, reading would never see the end of the output.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return serviceFault(program_ + ": cannot start a replay");
  }
  std::string output;
  const bool inTime = readUntil(
      fds[0], std::chrono::steady_clock::now() + std::chrono::seconds(limits_.wallSeconds), output);
  close(fds[0]);
  // The child has not been waited for yet, so its process id cannot have passed to another
  // process.
  if (!inTime) kill(pid, SIGKILL);
  int status = 0;
  // Collects the child on the timeout path too, so no zombie is left; a signal only restarts the
  // wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Checked before the status, which would otherwise report the service's own kill as a signal.
  if (!inTime)
    return failed("a replay took longer than " + std::to_string(limits_.wallSeconds) + " s");
  if (WIFSIGNALED(status))
    return failed(WTERMSIG(status) == SIGXCPU
                      ? "a replay used up its CPU time"
                      : "a replay ended by signal " + std::to_string(WTERMSIG(status)));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return failed("a replay ended with code " + std::to_string(WEXITSTATUS(status)));
  return ReplayOutcome::fromJson(output);
}

int ReplayProcess::runChild(const std::string& file, const std::string& resources, int cpuSeconds) {
  // SIGXCPU at the soft limit, a kill at the hard one should it be caught.
  const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 5};
  setrlimit(RLIMIT_CPU, &cpu);
  std::cout << ReplayRun::play(file, resources).json().dump() << "\n";
  // A failed write gives a non-zero code, which spawn() reports as a failed replay.
  return std::cout.good() ? 0 : 1;
}

}  // namespace scores
