#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <map>
#include <stdexcept>

namespace scores {

class SqliteStore::Session : public SqlSession {
 public:
  explicit Session(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // SQLite usually hands back a connection even when opening fails. Its message must be copied
      // before the close frees it.
      const std::string why = db_ ? sqlite3_errmsg(db_) : "no memory";
      sqlite3_close(db_);
      throw std::runtime_error("SQLite: " + file + ": " + why);
    }
    // Another process holding the file (a backup, the command-line tool) is waited for.
    sqlite3_busy_timeout(db_, 5000);
    // A constructor that throws gets no destructor call, so the connection is closed here.
    try {
      script("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  ~Session() override {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (auto& [name, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  std::vector<SqlRow> exec(const SqlQuery& query, const std::vector<SqlValue>& params) override {
    sqlite3_stmt* statement = prepared(query);
    // The statement is cached, so the position and values of its last use are cleared first.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (size_t i = 0; i < params.size(); ++i) bind(statement, i + 1, params[i]);
    std::vector<SqlRow> rows;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      SqlRow row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const auto* text = sqlite3_column_text(statement, c);
        row.cells.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text))
                                 : std::nullopt);
      }
      rows.push_back(std::move(row));
    }
    // SQLite keeps this count from the last write, and a SELECT doesn't reset it, so changed()
    // means something only right after an INSERT, UPDATE or DELETE.
    changed_ = sqlite3_changes64(db_);
    sqlite3_reset(statement);
    if (step != SQLITE_DONE) fail(query.name);
    return rows;
  }

  void script(const std::string& sql) override {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail("a statement");
  }

  int64_t changed() const override { return changed_; }
  sqlite3* handle() const { return db_; }

 private:
  [[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("SQLite: " + what + ": " + sqlite3_errmsg(db_));
  }

  sqlite3_stmt* prepared(const SqlQuery& query) {
    // The name alone is the key, so two queries with different texts must not share one.
    auto found = statements_.find(query.name);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, query.text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK)
      fail(query.name);
    statements_.emplace(query.name, statement);
    return statement;
  }

  // Parameters are named $1, $2, ... in the text, as PostgreSQL numbers them.
  void bind(sqlite3_stmt* statement, size_t number, const SqlValue& value) {
    const std::string name = "$" + std::to_string(number);
    // SQLite numbers named parameters by first appearance, not by their digits: in kAccept "$3"
    // comes first and has index 1. Hence the lookup by name, which also lets "$4" stand twice in
    // kBefore.
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) return;
    int bound = SQLITE_OK;
    if (const auto* whole = std::get_if<int64_t>(&value))
      bound = sqlite3_bind_int64(statement, index, *whole);
    else if (const auto* text = std::get_if<std::string>(&value))
      bound = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                SQLITE_TRANSIENT);
    else
      bound = sqlite3_bind_null(statement, index);
    if (bound != SQLITE_OK) fail(name);
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
  int64_t changed_ = 0;
};

// Both lock words are empty because BEGIN IMMEDIATE and SQLite's single writer do their work.
SqliteStore::SqliteStore() : SqlRunStore({"INTEGER PRIMARY KEY", "", ""}) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& file) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->session_ = std::make_unique<Session>(file);
  store->migrate();
  return store;
}

void SqliteStore::withSession(bool transaction, const std::function<void(SqlSession&)>& body) {
  std::lock_guard lock(mutex_);
  // Without a transaction each statement commits by itself. The mutex is not recursive, so `body`
  // must use the session it is given and not call back into the store.
  if (!transaction) return body(*session_);
  // IMMEDIATE takes the write lock at once, so what the body reads can't be changed by another
  // process before it writes.
  session_->script("BEGIN IMMEDIATE");
  try {
    body(*session_);
    session_->script("COMMIT");
  } catch (...) {
    // The first failure is the one worth reporting; a failed rollback ends the transaction
    // all the same.
    sqlite3_exec(session_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace scores
