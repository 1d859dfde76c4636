/*
 * Holds posts in memory, oldest first, and mirrors them to a JSON file. The constructor reads the
 * file back through fromJson(), giving entries fresh keys; add() and remove() change the list and
 * save it at once, while a change made through find() needs its own save(). With an empty folder
 * the list works the same but lives only as long as the object.
 */
#include "scores/PostQueue.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ResourceFile.h"

namespace {

size_t sizeOf(const QueuedPost& post) {
  // Counts the recording alone, so the file runs somewhat larger than this sum; load() reads up to
  // twice kMaxBytes. value() throws on a recording that is not a string, which fromJson() keeps
  // out.
  return post.post.value("recording", std::string()).size();
}

nlohmann::json toJson(const QueuedPost& post) {
  nlohmann::json entry{{"post", post.post}, {"tries", post.tries}, {"due", post.due}};
  if (post.run) entry["run"] = *post.run;
  return entry;
}

// One entry of the file; nothing for one that is not what this game writes.
std::optional<QueuedPost> fromJson(const nlohmann::json& entry) {
  if (!entry.is_object() || !entry.contains("post") || !entry["post"].is_object()) return {};
  const nlohmann::json& post = entry["post"];
  if (!post.contains("recording") || !post["recording"].is_string()) return {};
  QueuedPost queued;
  queued.post = post;
  // A negative count would become a negative shift in ScoreClient::retryLater(); from 0 it is
  // raised to 1 first and shifts by 0.
  if (entry.contains("tries") && entry["tries"].is_number_integer())
    queued.tries = std::clamp(entry["tries"].get<int>(), 0, 1000);
  if (entry.contains("due") && entry["due"].is_number_integer()) queued.due = entry["due"];
  if (entry.contains("run") && entry["run"].is_number_integer())
    queued.run = entry["run"].get<int64_t>();
  return queued;
}

}  // namespace

// file_ is built from the member folder_, not the moved-from parameter; that needs folder_
// declared first.
PostQueue::PostQueue(std::string folder, engine::Log& log, std::function<void()> afterSave)
    : folder_(std::move(folder)),
      log_(log),
      afterSave_(std::move(afterSave)),
      file_(folder_, kFileName) {
  load();
}

void PostQueue::load() {
  if (folder_.empty()) return;
  // What a write cut short by a crash or a kill left behind.
  file_.removeLeftovers();
  // No file is an empty queue; one that cannot be read is said once and left to be replaced.
  std::error_code missing;
  if (!std::filesystem::exists(file_.path(), missing)) return;
  std::string error;
  const auto text = engine::ResourceFile::read(file_.path(), error, kMaxBytes * 2);
  if (!text) {
    log_.warn(file_.path() + ": the runs waiting to be sent cannot be read (" + error + ")");
    return;
  }
  // With exceptions off, broken text parses to a discarded value, which fails the array test
  // below.
  const nlohmann::json all = nlohmann::json::parse(*text, nullptr, false);
  if (!all.is_array()) {
    log_.warn(file_.path() + ": not a list of runs; the runs waiting in it are dropped");
    return;
  }
  for (const nlohmann::json& entry : all) {
    auto queued = fromJson(entry);
    if (!queued) continue;
    // Keys are not stored: they restart at 1 with each load, leaving 0 free to mean none.
    queued->key = nextKey_++;
    posts_.push_back(std::move(*queued));
  }
  trim();
}

// The pointer holds only until posts_ is next changed.
QueuedPost* PostQueue::find(uint64_t key) {
  for (QueuedPost& post : posts_)
    if (post.key == key) return &post;
  return nullptr;
}

uint64_t PostQueue::add(nlohmann::json post, int64_t due) {
  QueuedPost queued;
  queued.key = nextKey_++;
  queued.post = std::move(post);
  queued.due = due;
  posts_.push_back(std::move(queued));
  trim();
  save();
  // trim() drops from the front, so the new post goes last; 0 comes back just when its recording
  // alone exceeds kMaxBytes.
  return posts_.empty() ? 0 : nextKey_ - 1;
}

void PostQueue::remove(uint64_t key) {
  std::erase_if(posts_, [key](const QueuedPost& post) { return post.key == key; });
  save();
}

void PostQueue::trim() {
  size_t bytes = 0;
  for (const QueuedPost& post : posts_) bytes += sizeOf(post);
  size_t dropped = 0;
  while (!posts_.empty() && (posts_.size() > kMaxRuns || bytes > kMaxBytes)) {
    bytes -= sizeOf(posts_.front());
    posts_.erase(posts_.begin());
    ++dropped;
  }
  if (dropped > 0)
    log_.warn("scores: " + std::to_string(dropped) +
              " of the oldest runs waiting to be sent were dropped to make room");
}

void PostQueue::save() {
  if (folder_.empty()) return;
  nlohmann::json all = nlohmann::json::array();
  for (const QueuedPost& post : posts_) all.push_back(toJson(post));
  std::string error;
  if (!file_.replace(all.dump(), error)) {
    log_.warn(file_.path() + ": the runs waiting to be sent cannot be kept (" + error + ")");
    return;
  }
  if (afterSave_) afterSave_();
}
