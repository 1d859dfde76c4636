#pragma once
// The run store in one SQLite file (the default, for one service process): made on first
// start, in WAL mode (a commit is one append, and a crash loses no committed verdict). One
// connection, used by one thread at a time; its prepared statements live as long as it.

#include <memory>
#include <mutex>
#include <string>

#include "server/SqlRunStore.h"

struct sqlite3;

namespace scores {

class SqliteStore : public SqlRunStore {
 public:
  // The store in `file`, its schema brought up to date; throws when it cannot be opened.
  static std::unique_ptr<SqliteStore> open(const std::string& file);
  ~SqliteStore() override;

 protected:
  void withSession(bool transaction, const std::function<void(SqlSession&)>& body) override;

 private:
  class Session;
  SqliteStore();
  std::mutex mutex_;
  std::unique_ptr<Session> session_;
};

}  // namespace scores
