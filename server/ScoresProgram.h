#pragma once
// korvath-scores from its command line: the service until SIGINT or SIGTERM, or, in its
// --replay-run mode, one replay printed as JSON (the service runs itself so for each run).

#include <ostream>
#include <string>
#include <vector>

namespace scores {

class ScoresProgram {
 public:
  // The process's exit code: 0, 1 when the service cannot start, 2 for a bad command line.
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace scores
