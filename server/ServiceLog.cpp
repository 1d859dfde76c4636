#include "server/ServiceLog.h"

#include <iostream>

namespace scores {

namespace {

constexpr size_t kKept = 500;

}  // namespace

void ServiceLog::write(const char* level, const std::string& line) {
  const std::string text = std::string("[") + level + "] " + line;
  std::lock_guard lock(mutex_);
  if (kept_.size() == kKept) kept_.erase(kept_.begin(), kept_.begin() + kKept / 2);
  kept_.push_back(text);
  if (!quiet_) std::cerr << "korvath-scores: " << text << std::endl;
}

std::vector<std::string> ServiceLog::lines() const {
  std::lock_guard lock(mutex_);
  return kept_;
}

}  // namespace scores
