#pragma once
// The service's log: one line per event on standard error, "[level] text", from any thread.
// Tests keep it quiet and read the lines back.

#include <mutex>
#include <string>
#include <vector>

namespace scores {

class ServiceLog {
 public:
  void info(const std::string& line) { write("info", line); }
  void error(const std::string& line) { write("error", line); }
  void setQuiet(bool quiet) { quiet_ = quiet; }
  std::vector<std::string> lines() const;

 private:
  void write(const char* level, const std::string& line);
  mutable std::mutex mutex_;
  bool quiet_ = false;
  std::vector<std::string> kept_;  // the last few hundred
};

}  // namespace scores
