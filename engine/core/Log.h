#pragma once
// Leveled log lines "[level] text" to stderr; debug lines only when asked for. Lines are also
// kept (the last few hundred) so tests can read what was reported.

#include <deque>
#include <string>

namespace engine {

class Log {
 public:
  enum class Level { Debug, Info, Warn, Error };
  void setShowDebug(bool on) { showDebug_ = on; }
  void setQuiet(bool q) { quiet_ = q; }  // keep lines but print nothing (tests)
  void debug(const std::string& line) { write(Level::Debug, line); }
  void info(const std::string& line) { write(Level::Info, line); }
  void warn(const std::string& line) { write(Level::Warn, line); }
  void error(const std::string& line) { write(Level::Error, line); }
  void write(Level level, const std::string& line);
  const std::deque<std::string>& lines() const { return lines_; }
  bool contains(const std::string& part) const;
  int problemCount() const { return problems_; }  // warn + error lines

 private:
  bool showDebug_ = false;
  bool quiet_ = false;
  std::deque<std::string> lines_;
  int problems_ = 0;
};

}  // namespace engine
