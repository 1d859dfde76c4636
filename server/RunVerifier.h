#pragma once
// Replays a recording and says what it reached. The service's own is ReplayProcess; the
// worker pool only needs this much of it.

#include <string>

#include "server/ReplayOutcome.h"

namespace scores {

class RunVerifier {
 public:
  virtual ~RunVerifier() = default;
  // Called from several worker threads at once.
  virtual ReplayOutcome replay(const std::string& recording) = 0;
};

}  // namespace scores
