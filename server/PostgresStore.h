#pragma once
// The run store in PostgreSQL, for several service processes (on several machines) sharing
// one database: each claims waiting runs with FOR UPDATE SKIP LOCKED, so no run is replayed
// twice and none waits on another's claim. A small pool of connections, each preparing its
// statements on first use; a connection that broke is replaced on the next call. The
// connection string (a postgresql:// address or libpq's key=value words) is the setting; a
// password is best left to libpq's own PGPASSWORD or password file.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/SqlRunStore.h"

namespace scores {

class PostgresStore : public SqlRunStore {
 public:
  // Connects (`connections` at most at once) and brings the schema up to date; throws when
  // the database cannot be reached.
  static std::unique_ptr<PostgresStore> open(const std::string& address, int connections);
  ~PostgresStore() override;

 protected:
  void withSession(bool transaction, const std::function<void(SqlSession&)>& body) override;

 private:
  class Link;
  PostgresStore(std::string address, int connections);
  std::unique_ptr<Link> take();
  void giveBack(std::unique_ptr<Link> link);
  const std::string address_;
  const int most_;
  std::mutex mutex_;
  std::condition_variable free_;
  std::vector<std::unique_ptr<Link>> idle_;
  int open_ = 0;
};

}  // namespace scores
