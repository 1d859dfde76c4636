#pragma once
// korvath-scores's options, parsed from its arguments.

#include <chrono>
#include <string>
#include <vector>

namespace scores {

struct ServiceOptions {
  bool help = false;
  bool version = false;
  std::string host = "127.0.0.1";
  int port = 8090;
  // A file: SQLite; postgresql://... (or postgres://): PostgreSQL. Also read from
  // KORVATH_SCORES_DATABASE, so that a connection string need not show in a process list.
  std::string database = "korvath-scores.sqlite";
  std::string web;        // the web build to serve beside the API; empty: none
  std::string resources;  // the game's resources; empty: found beside the program
  int workers = 0;        // 0: one less than the cores, at least one
  int threads = 64;       // request threads
  double playerPerMinute = 6;
  double addressPerMinute = 60;
  std::chrono::milliseconds verdictWait{2000};
  // The replaying child's mode: replay this recording and print what it reached.
  std::string replayRun;
  int cpuSeconds = 120;
};

class ServiceCommandLine {
 public:
  static constexpr int kUsageError = 2;
  // Fills `options` from the arguments (without the program name); false with a one-line
  // `error` on a bad one. A value follows its option or is joined to it with '='.
  static bool parse(const std::vector<std::string>& args, ServiceOptions& options,
                    std::string& error);
  static std::string help();
};

}  // namespace scores
