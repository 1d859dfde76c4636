/*
 * Writes each line whole under one mutex, so lines from several threads don't mix.
 */
#include "server/ServiceLog.h"

#include <iostream>

namespace scores {

void ServiceLog::write(const char* level, const std::string& line) {
  std::lock_guard lock(mutex_);
  if (!quiet_) std::cerr << "korvath-scores: [" << level << "] " << line << std::endl;
}

}  // namespace scores
