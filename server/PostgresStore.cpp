/*
 * Runs the SQL of SqlRunStore over a bounded pool of PostgreSQL connections. withSession() takes a
 * Link, runs the body in one transaction on it and gives the Link back on every path. The mutex
 * guards the idle list and the count of open connections, while queries and connecting happen
 * outside it.
 */
#include "server/PostgresStore.h"

#include <pqxx/pqxx>

#include <set>

namespace scores {

// One connection, and the statements it has prepared.
class PostgresStore::Link : public SqlSession {
 public:
  explicit Link(const std::string& address) : connection_(address) {}

  // Works only inside run(), which sets the transaction used here. Statements are prepared once
  // per connection under their name, so one name must always stand for the same text.
  std::vector<SqlRow> exec(const SqlQuery& query, const std::vector<SqlValue>& params) override {
    if (!prepared_.count(query.name)) {
      connection_.prepare(query.name, query.text);
      prepared_.insert(query.name);
    }
    // Sized up front and never grown, because the values point into these strings until the
    // statement has run.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);  // a null pointer is SQL's NULL
    for (size_t i = 0; i < params.size(); ++i) {
      if (const auto* whole = std::get_if<int64_t>(&params[i])) texts[i] = std::to_string(*whole);
      if (const auto* text = std::get_if<std::string>(&params[i])) texts[i] = *text;
      if (!std::holds_alternative<std::monostate>(params[i])) values[i] = texts[i].c_str();
    }
    const pqxx::result result =
        work_->exec_prepared(query.name, pqxx::prepare::make_dynamic_params(values));
    changed_ = result.affected_rows();
    std::vector<SqlRow> rows;
    for (const auto& row : result) {
      SqlRow out;
      for (const auto& field : row)
        out.cells.push_back(field.is_null() ? std::nullopt
                                            : std::optional<std::string>(field.c_str()));
      rows.push_back(std::move(out));
    }
    return rows;
  }

  void script(const std::string& sql) override { work_->exec(sql); }
  int64_t changed() const override { return changed_; }

  // Runs `body` in one transaction on this connection.
  void run(const std::function<void(SqlSession&)>& body) {
    // Left without a commit, the transaction rolls back when this object is destroyed, so a body
    // that throws changes nothing.
    pqxx::work work(connection_);
    work_ = &work;
    try {
      body(*this);
      work.commit();
    } catch (...) {
      work_ = nullptr;
      throw;
    }
    work_ = nullptr;
  }

  bool isOpen() const { return connection_.is_open(); }

 private:
  pqxx::connection connection_;
  pqxx::work* work_ = nullptr;
  std::set<std::string> prepared_;
  int64_t changed_ = 0;
};

// At least one connection is allowed; with none, take() would wait forever.
PostgresStore::PostgresStore(std::string address, int connections)
    : SqlRunStore({"BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY", " FOR UPDATE SKIP LOCKED",
                   // Processes starting together migrate one after the other.
                   "SELECT pg_advisory_xact_lock(7212004)"}),
      address_(std::move(address)),
      most_(std::max(1, connections)) {}

// Defined here because destroying the idle links needs the complete Link type.
PostgresStore::~PostgresStore() = default;

std::unique_ptr<PostgresStore> PostgresStore::open(const std::string& address, int connections) {
  std::unique_ptr<PostgresStore> store(new PostgresStore(address, connections));
  store->migrate();
  return store;
}

std::unique_ptr<PostgresStore::Link> PostgresStore::take() {
  std::unique_lock lock(mutex_);
  free_.wait(lock, [&] { return !idle_.empty() || open_ < most_; });
  if (!idle_.empty()) {
    auto link = std::move(idle_.back());
    idle_.pop_back();
    return link;
  }
  // The slot is counted before the lock is released, so threads connecting at the same time cannot
  // exceed the limit.
  ++open_;
  lock.unlock();
  try {
    return std::make_unique<Link>(address_);
  } catch (...) {
    lock.lock();
    // A failed connection returns its slot and wakes a waiter, which may then try to connect
    // itself.
    --open_;
    free_.notify_one();
    throw;
  }
}

void PostgresStore::giveBack(std::unique_ptr<Link> link) {
  std::lock_guard lock(mutex_);
  // A broken connection is dropped; the next call opens a new one.
  if (link && link->isOpen())
    idle_.push_back(std::move(link));
  else
    --open_;
  free_.notify_one();
}

void PostgresStore::withSession(bool, const std::function<void(SqlSession&)>& body) {
  // Every call is a transaction of its own here: one statement commits as it would alone.
  auto link = take();
  try {
    link->run(body);
  } catch (const pqxx::broken_connection&) {
    // Passing no link destroys nothing yet but frees the slot in the count; the broken link itself
    // goes when this function unwinds.
    giveBack(nullptr);
    throw;
  } catch (...) {
    giveBack(std::move(link));
    throw;
  }
  giveBack(std::move(link));
}

}  // namespace scores
