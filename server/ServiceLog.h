#pragma once
// The service's log: one line per event on standard error, "[level] text", from any thread.
// Tests and benchmarks keep it quiet.

#include <mutex>
#include <string>

namespace scores {

class ServiceLog {
 public:
  void info(const std::string& line) { write("info", line); }
  void error(const std::string& line) { write("error", line); }
  void setQuiet(bool quiet) { quiet_ = quiet; }

 private:
  void write(const char* level, const std::string& line);
  std::mutex mutex_;
  bool quiet_ = false;
};

}  // namespace scores
