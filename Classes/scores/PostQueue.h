#pragma once
// The runs waiting to reach the score service, kept in a file of their own beside the settings
// ("scores-queue.json") and rewritten durably at every change, so that a run played offline, or
// in a game killed before its post went, is sent at a later start. Bounded: past kMaxRuns
// runs or kMaxBytes of them the oldest go first, with one log line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DurableFile.h"

namespace engine {
class Log;
}

struct QueuedPost {
  uint64_t key = 0;            // names the post in this queue
  nlohmann::json post;         // the body of POST /api/runs
  std::optional<int64_t> run;  // set once the service took it and the verdict is pending
  int tries = 0;               // sends that got no usable answer
  int64_t due = 0;             // the wall-clock second it may be tried again
};

class PostQueue {
 public:
  static constexpr const char* kFileName = "scores-queue.json";
  static constexpr size_t kMaxRuns = 50;
  static constexpr size_t kMaxBytes = size_t{4} << 20;

  // An empty `folder`: nothing is kept on disk. `afterSave` runs after each durable write
  // (the browser carries the file on to its storage); may be empty.
  PostQueue(std::string folder, engine::Log& log, std::function<void()> afterSave = {});

  const std::vector<QueuedPost>& posts() const { return posts_; }
  QueuedPost* find(uint64_t key);
  // Queues a post as the newest; returns its key.
  uint64_t add(nlohmann::json post, int64_t due);
  void remove(uint64_t key);
  // Writes the queue as it is now (after a change through find()).
  void save();

 private:
  void load();
  void trim();
  std::string folder_;
  engine::Log& log_;
  std::function<void()> afterSave_;
  engine::DurableFile file_;
  std::vector<QueuedPost> posts_;
  uint64_t nextKey_ = 1;
};
