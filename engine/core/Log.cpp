/*
 * Formats each line once, prints it if the settings allow, and keeps it in a bounded queue. Quiet
 * mode and hidden debug output affect printing only.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {

constexpr size_t kKeptLines = 500;

const char* levelName(Log::Level level) {
  switch (level) {
    case Log::Level::Debug:
      return "debug";
    case Log::Level::Info:
      return "info";
    case Log::Level::Warn:
      return "warn";
    case Log::Level::Error:
      return "error";
  }
  return "info";
}

}  // namespace

void Log::write(Level level, const std::string& line) {
  std::string full = std::string("[") + levelName(level) + "] " + line;
  // Counted apart from the queue, so the total still includes lines that have been dropped.
  if (level == Level::Warn || level == Level::Error) ++problems_;
  if (!quiet_ && (level != Level::Debug || showDebug_)) std::fprintf(stderr, "%s\n", full.c_str());
  lines_.push_back(std::move(full));
  if (lines_.size() > kKeptLines) lines_.pop_front();
}

// Searches the kept lines with their "[level] " tag, so a part such as "[warn]" matches too.
bool Log::contains(const std::string& part) const {
  for (const auto& line : lines_)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
