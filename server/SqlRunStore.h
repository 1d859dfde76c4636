#pragma once
// The run store written once in SQL for both databases: the schema and its versioned
// migrations, and every query, prepared, with its values bound as parameters. A store for one
// database supplies its sessions and the few words in which the two dialects differ.

#include <functional>
#include <string>
#include <vector>

#include "server/RunStore.h"
#include "server/SqlSession.h"

namespace scores {

struct SqlDialect {
  const char* idColumn;       // an auto-numbered 64-bit primary key
  const char* claimLock;      // what keeps two processes from claiming the same run
  const char* migrationLock;  // taken in the migration's transaction first; may be empty
};

class SqlRunStore : public RunStore {
 public:
  // The schema version this build writes.
  static int schemaVersion();

  std::optional<int64_t> enqueue(const PostedRun& run) override;
  std::optional<ClaimedRun> claim(int64_t now, int64_t staleBefore) override;
  void accept(const ClaimedRun& run, int64_t now) override;
  void reject(const ClaimedRun& run, const std::string& reason, int64_t now) override;
  std::optional<RunStatus> status(int64_t run) override;
  std::optional<std::string> recording(int64_t run) override;
  int64_t waiting() override;
  std::vector<BoardEntry> top(const std::string& board, int limit) override;
  int64_t countAbove(const std::string& board, int score) override;
  int64_t countTiedBefore(const std::string& board, int score, int64_t run) override;
  std::optional<BoardEntry> best(const std::string& board, const std::string& player) override;
  std::vector<BoardEntry> before(const std::string& board, const BoardEntry& entry, int n) override;
  std::vector<BoardEntry> after(const std::string& board, const BoardEntry& entry, int n) override;

 protected:
  explicit SqlRunStore(SqlDialect dialect);
  // Brings the schema up to this build's version; throws when the database holds a newer one.
  void migrate();
  // Runs `body` on a session of its own, inside one transaction when `transaction` is set.
  virtual void withSession(bool transaction, const std::function<void(SqlSession&)>& body) = 0;

 private:
  std::vector<SqlRow> exec(const SqlQuery& query, const std::vector<SqlValue>& params);
  std::vector<BoardEntry> entries(const SqlQuery& query, const std::vector<SqlValue>& params);
  const SqlDialect dialect_;
  const std::string claimText_;
};

}  // namespace scores
