#pragma once
// Where posted runs live: the queue of runs waiting for their replay, each run's verdict, and
// the boards of accepted runs. Two stores answer it, SQLite (one process) and PostgreSQL
// (several service processes sharing one database and its queue). Every method may be called
// from several threads at once; a failing database throws (std::exception).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scores {

// A post that passed every check short of its replay.
struct PostedRun {
  std::string player;
  std::string name;
  int stage = 0;
  int score = 0;  // the claimed result
  int coins = 0;
  std::string recording;
  std::string hash;   // RecordingHash
  std::string daily;  // the day ("YYYY-MM-DD") of the daily run it plays; empty if none
  int64_t postedAt = 0;
};

// A run a worker has taken from the queue; `token` tells its claim from a later one made
// after this claim went stale.
struct ClaimedRun {
  int64_t id = 0;
  int64_t token = 0;
  PostedRun run;
  bool assisted = false;  // its replay played below full speed: its boards are the assisted ones
};

enum class RunState { Pending, Accepted, Rejected };

struct RunStatus {
  RunState state = RunState::Pending;
  int stage = 0;
  int score = 0;
  std::string daily;
  bool assisted = false;
  std::string reason;  // why it was rejected
};

// One line of a board, best first. `rank` is filled in by BoardRanks.
struct BoardEntry {
  int64_t run = 0;
  std::string name;
  int score = 0;
  int coins = 0;
  int64_t at = 0;  // seconds since 1970 when it was posted
  int64_t rank = 0;
};

class RunStore {
 public:
  virtual ~RunStore() = default;

  // Queues the run for its replay and returns its number; nothing when a run with the same
  // hash is already stored.
  virtual std::optional<int64_t> enqueue(const PostedRun& run) = 0;
  // The oldest waiting run, or one whose claim was made before `staleBefore` (its worker
  // died), claimed now; nothing when none waits.
  virtual std::optional<ClaimedRun> claim(int64_t now, int64_t staleBefore) = 0;
  // The verdict of a claim still held: accepted runs enter the all-time board of their stage
  // (and their day's board when a daily run), the assisted boards when assisted; a rejected
  // run keeps only its verdict.
  virtual void accept(const ClaimedRun& run, int64_t now) = 0;
  virtual void reject(const ClaimedRun& run, const std::string& reason, int64_t now) = 0;
  virtual std::optional<RunStatus> status(int64_t run) = 0;
  // An accepted run's recording.
  virtual std::optional<std::string> recording(int64_t run) = 0;
  // Runs waiting for their verdict, claimed or not.
  virtual int64_t waiting() = 0;

  // Boards are named by BoardName. Their order: score, highest first; equal scores in the
  // order they were posted.
  virtual std::vector<BoardEntry> top(const std::string& board, int limit) = 0;
  virtual int64_t countAbove(const std::string& board, int score) = 0;
  // Entries with this score posted before the given run.
  virtual int64_t countTiedBefore(const std::string& board, int score, int64_t run) = 0;
  virtual std::optional<BoardEntry> best(const std::string& board, const std::string& player) = 0;
  // Up to `n` entries right before / after `entry`, in board order.
  virtual std::vector<BoardEntry> before(const std::string& board, const BoardEntry& entry,
                                         int n) = 0;
  virtual std::vector<BoardEntry> after(const std::string& board, const BoardEntry& entry,
                                        int n) = 0;
};

}  // namespace scores
