/*
 * Carries a run from posting to ranking in two tables, runs and board_entries. enqueue adds a
 * pending row, claim marks it verifying under a fresh token, and accept or reject decides it only
 * while that token still holds. Accepting also copies the run into its boards, which the ranking
 * queries read without touching runs. Single statements go through exec, while migrate and accept
 * use one transaction for several. A derived store must call migrate before any other query, since
 * that creates the tables.
 */
#include "server/SqlRunStore.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "server/BoardName.h"

namespace scores {

namespace {

// Each entry brings the schema from the version before it to its own; never edit one that
// has shipped, add the next.
std::vector<std::string> migrations(const SqlDialect& dialect) {
  // The entry at index i takes the schema from version i to i + 1, so order matters.
  // recording_hash is unique but may be NULL, and NULLs don't clash, so many rejected runs can
  // stand side by side. The runs_waiting index covers undecided runs only and so stays small
  // however many runs have been decided.
  return {
      std::string("CREATE TABLE runs (id ") + dialect.idColumn +
          ", state TEXT NOT NULL, player TEXT, name TEXT, stage INTEGER, score INTEGER,"
          " coins INTEGER, recording TEXT, recording_hash TEXT UNIQUE, daily TEXT,"
          " posted_at BIGINT NOT NULL, claimed_at BIGINT, claim_token BIGINT, decided_at BIGINT,"
          " reason TEXT);"
          "CREATE INDEX runs_waiting ON runs (id) WHERE state IN ('pending', 'verifying');"
          "CREATE TABLE board_entries (board TEXT NOT NULL, run BIGINT NOT NULL REFERENCES runs "
          "(id),"
          " player TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
          " coins INTEGER NOT NULL, posted_at BIGINT NOT NULL, PRIMARY KEY (board, run));"
          "CREATE INDEX board_order ON board_entries (board, score DESC, run);"
          "CREATE INDEX board_player ON board_entries (board, player, score DESC, run);",
      "ALTER TABLE runs ADD COLUMN assisted INTEGER NOT NULL DEFAULT 0;",
  };
}

constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";
constexpr SqlQuery kReadVersion{"read_version", "SELECT MAX(version) FROM schema_version"};
constexpr SqlQuery kWriteVersion{"write_version",
                                 "INSERT INTO schema_version (version) VALUES ($1)"};
// A recording already stored inserts nothing and returns no row. A rejected run has had its hash
// cleared, so the same recording can be queued again.
constexpr SqlQuery kEnqueue{
    "enqueue",
    "INSERT INTO runs (state, player, name, stage, score, coins, recording, recording_hash, daily,"
    " posted_at) VALUES ('pending', $1, $2, $3, $4, $5, $6, $7, $8, $9)"
    " ON CONFLICT (recording_hash) DO NOTHING RETURNING id"};
// The token and the state must both match, so a worker whose claim was taken over, or whose run is
// already decided, changes no row.
constexpr SqlQuery kAccept{"accept",
                           "UPDATE runs SET state = 'accepted', decided_at = $3, assisted = $4"
                           " WHERE id = $1 AND claim_token = $2 AND state = 'verifying'"};
constexpr SqlQuery kEnterBoard{
    "enter_board",
    "INSERT INTO board_entries (board, run, player, name, score, coins, posted_at)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7)"};
// A rejected run keeps its verdict and nothing of what was posted.
constexpr SqlQuery kReject{
    "reject",
    "UPDATE runs SET state = 'rejected', reason = $3, decided_at = $4, player = NULL,"
    " name = NULL, stage = NULL, score = NULL, coins = NULL, recording = NULL,"
    " recording_hash = NULL, daily = NULL"
    " WHERE id = $1 AND claim_token = $2 AND state = 'verifying'"};
constexpr SqlQuery kStatus{
    "status", "SELECT state, stage, score, daily, reason, assisted FROM runs WHERE id = $1"};
constexpr SqlQuery kRecording{"recording",
                              "SELECT recording FROM runs WHERE id = $1 AND state = 'accepted'"};
constexpr SqlQuery kWaiting{"waiting",
                            "SELECT COUNT(*) FROM runs WHERE state IN ('pending', 'verifying')"};
// Equal scores rank by run id, lower first. boardOrder and the before and after queries must keep
// this same order, or neighbours would not agree with the top list.
constexpr SqlQuery kTop{"top",
                        "SELECT run, name, score, coins, posted_at FROM board_entries"
                        " WHERE board = $1 ORDER BY score DESC, run LIMIT $2"};
constexpr SqlQuery kCountAbove{
    "count_above", "SELECT COUNT(*) FROM board_entries WHERE board = $1 AND score > $2"};
constexpr SqlQuery kCountTied{
    "count_tied",
    "SELECT COUNT(*) FROM board_entries WHERE board = $1 AND score = $2 AND run < $3"};
constexpr SqlQuery kBest{"best",
                         "SELECT run, name, score, coins, posted_at FROM board_entries"
                         " WHERE board = $1 AND player = $2 ORDER BY score DESC, run LIMIT 1"};
// Each half walks the board's index from the entry outwards, so neither reads the board from
// its end.
constexpr SqlQuery kBefore{
    "before",
    "SELECT * FROM (SELECT run, name, score, coins, posted_at FROM board_entries"
    " WHERE board = $1 AND score = $2 AND run < $3 ORDER BY run DESC LIMIT $4) AS tied"
    " UNION ALL SELECT * FROM (SELECT run, name, score, coins, posted_at FROM board_entries"
    " WHERE board = $1 AND score > $2 ORDER BY score, run DESC LIMIT $4) AS higher"};
// With $4 = 2, each half returns up to two rows: ties with a higher run id, then lower scores from
// the nearest down. UNION ALL promises no order of its own, so the caller sorts and trims the
// rows.
constexpr SqlQuery kAfter{
    "after",
    "SELECT * FROM (SELECT run, name, score, coins, posted_at FROM board_entries"
    " WHERE board = $1 AND score = $2 AND run > $3 ORDER BY run LIMIT $4) AS tied"
    " UNION ALL SELECT * FROM (SELECT run, name, score, coins, posted_at FROM board_entries"
    " WHERE board = $1 AND score < $2 ORDER BY score DESC, run LIMIT $4) AS lower"};

const char* stateName(RunState state) {
  switch (state) {
    case RunState::Accepted:
      return "accepted";
    case RunState::Rejected:
      return "rejected";
    case RunState::Pending:
      break;
  }
  return "pending";
}

// The C++ twin of ORDER BY score DESC, run.
bool boardOrder(const BoardEntry& a, const BoardEntry& b) {
  return a.score != b.score ? a.score > b.score : a.run < b.run;
}

int64_t freshToken() {
  // One generator per thread needs no lock. The shift drops one of the 64 bits, so the token is
  // never negative as an int64_t.
  thread_local std::mt19937_64 draw{std::random_device{}()};
  return static_cast<int64_t>(draw() >> 1);
}

SqlValue textOrNull(const std::string& text) {
  // A run without a daily is stored as NULL and reads back through SqlRow::text as an empty
  // string, which accept tests for.
  return text.empty() ? SqlValue{} : SqlValue{text};
}

}  // namespace

int SqlRunStore::schemaVersion() {
  // Only the number of steps counts here, so the dialect's words may be empty, though not null.
  return static_cast<int>(migrations({"", "", ""}).size());
}

// The claim is a single UPDATE, so finding a run and marking it are one statement. claimLock goes
// inside the subquery, right after LIMIT 1, because it concerns the row being picked.
SqlRunStore::SqlRunStore(SqlDialect dialect)
    : dialect_(dialect),
      claimText_(
          std::string("UPDATE runs SET state = 'verifying', claimed_at = $1, claim_token = $2"
                      " WHERE id = (SELECT id FROM runs"
                      " WHERE state IN ('pending', 'verifying')"
                      " AND (state = 'pending' OR claimed_at < $3) ORDER BY id LIMIT 1") +
          dialect.claimLock +
          ") RETURNING id, player, name, stage, score, coins, recording, daily, posted_at") {}

void SqlRunStore::migrate() {
  // Everything runs in one transaction, so a step that throws doesn't leave the schema half
  // changed. The lock comes first, before the version is read, so that two processes starting
  // together don't both apply the same step.
  withSession(true, [&](SqlSession& session) {
    if (*dialect_.migrationLock) session.script(dialect_.migrationLock);
    session.script(kVersionTable);
    const auto rows = session.exec(kReadVersion, {});
    // MAX over an empty table still returns one row, holding NULL, which integer reads as 0: a new
    // database starts at version 0.
    const int64_t at = rows.empty() ? 0 : rows[0].integer(0);
    const auto steps = migrations(dialect_);
    if (at > static_cast<int64_t>(steps.size()))
      throw std::runtime_error("the database's schema is version " + std::to_string(at) +
                               ", newer than this service's " + std::to_string(steps.size()));
    // A database at version 1 with two steps known runs steps[1] and records 2. One at version 2
    // runs nothing.
    for (int64_t version = at + 1; version <= static_cast<int64_t>(steps.size()); ++version) {
      session.script(steps[static_cast<size_t>(version - 1)]);
      session.exec(kWriteVersion, {version});
    }
  });
}

std::vector<SqlRow> SqlRunStore::exec(const SqlQuery& query, const std::vector<SqlValue>& params) {
  std::vector<SqlRow> rows;
  withSession(false, [&](SqlSession& session) { rows = session.exec(query, params); });
  return rows;
}

std::optional<int64_t> SqlRunStore::enqueue(const PostedRun& run) {
  // The values must stand in the order of $1 to $9 in kEnqueue. No row back means the recording
  // was already there, and the caller gets nullopt instead of an id.
  const auto rows = exec(
      kEnqueue, {run.player, run.name, int64_t{run.stage}, int64_t{run.score}, int64_t{run.coins},
                 run.recording, run.hash, textOrNull(run.daily), run.postedAt});
  if (rows.empty()) return std::nullopt;
  return rows[0].integer(0);
}

std::optional<ClaimedRun> SqlRunStore::claim(int64_t now, int64_t staleBefore) {
  // The query borrows claimText_'s characters, which live as long as the store, and its text is
  // the same on each call, as a statement prepared by name needs.
  const SqlQuery query{"claim", claimText_.c_str()};
  const int64_t token = freshToken();
  // The oldest run by id goes first, whether pending or stale. With staleBefore = 700, a run
  // claimed at 650 is handed out again under a new token, while one claimed at 700 stays with its
  // worker.
  const auto rows = exec(query, {now, token, staleBefore});
  if (rows.empty()) return std::nullopt;
  const SqlRow& r = rows[0];
  ClaimedRun claimed;
  claimed.id = r.integer(0);
  claimed.token = token;
  // The values follow the RETURNING list of claimText_. The hash is not among them, so its place
  // stays empty.
  claimed.run = {r.text(1),
                 r.text(2),
                 static_cast<int>(r.integer(3)),
                 static_cast<int>(r.integer(4)),
                 static_cast<int>(r.integer(5)),
                 r.text(6),
                 {},
                 r.text(7),
                 r.integer(8)};
  return claimed;
}

void SqlRunStore::accept(const ClaimedRun& claimed, int64_t now) {
  withSession(true, [&](SqlSession& session) {
    // The state change and the board entries share a transaction, so readers don't find an
    // accepted run that is missing from its boards.
    session.exec(kAccept, {claimed.id, claimed.token, now, int64_t{claimed.assisted}});
    // A claim that went stale and was taken over is the other worker's to decide.
    if (session.changed() == 0) return;
    const PostedRun& run = claimed.run;
    // A run enters the all-time board of its stage and, if it has a daily, that board as well. The
    // assisted flag takes part in both names.
    std::vector<std::string> boards{BoardName::allTime(run.stage, claimed.assisted)};
    if (!run.daily.empty())
      boards.push_back(BoardName::daily(run.daily, run.stage, claimed.assisted));
    for (const std::string& board : boards)
      session.exec(kEnterBoard, {board, claimed.id, run.player, run.name, int64_t{run.score},
                                 int64_t{run.coins}, run.postedAt});
  });
}

void SqlRunStore::reject(const ClaimedRun& claimed, const std::string& reason, int64_t now) {
  // A lost claim matches no row, so a late rejection does nothing and reports nothing.
  exec(kReject, {claimed.id, claimed.token, reason, now});
}

std::optional<RunStatus> SqlRunStore::status(int64_t run) {
  const auto rows = exec(kStatus, {run});
  if (rows.empty()) return std::nullopt;
  const SqlRow& r = rows[0];
  RunStatus status;
  // A row that is 'pending' or 'verifying' matches neither name and leaves the state RunStatus
  // starts with.
  for (RunState state : {RunState::Accepted, RunState::Rejected})
    if (r.text(0) == stateName(state)) status.state = state;
  status.stage = static_cast<int>(r.integer(1));
  status.score = static_cast<int>(r.integer(2));
  status.daily = r.text(3);
  status.reason = r.text(4);
  status.assisted = r.integer(5) != 0;
  return status;
}

std::optional<std::string> SqlRunStore::recording(int64_t run) {
  const auto rows = exec(kRecording, {run});
  // Unknown, undecided and rejected runs all give nullopt, because the query asks for accepted
  // ones only.
  if (rows.empty() || rows[0].null(0)) return std::nullopt;
  return rows[0].text(0);
}

int64_t SqlRunStore::waiting() {
  // COUNT returns exactly one row even when nothing matches, so index 0 exists.
  return exec(kWaiting, {})[0].integer(0);
}

std::vector<BoardEntry> SqlRunStore::entries(const SqlQuery& query,
                                             const std::vector<SqlValue>& params) {
  std::vector<BoardEntry> list;
  // Each query passed here must select run, name, score, coins and posted_at in that order. The
  // last field is not read from the database and starts at 0.
  for (const SqlRow& r : exec(query, params))
    list.push_back({r.integer(0), r.text(1), static_cast<int>(r.integer(2)),
                    static_cast<int>(r.integer(3)), r.integer(4), 0});
  return list;
}

std::vector<BoardEntry> SqlRunStore::top(const std::string& board, int limit) {
  return entries(kTop, {board, int64_t{limit}});
}

int64_t SqlRunStore::countAbove(const std::string& board, int score) {
  return exec(kCountAbove, {board, int64_t{score}})[0].integer(0);
}

// Added to countAbove, this gives the entries ahead of a run. With 50 (run 3), 40 (run 1) and 40
// (run 5), run 5 has one above and one tied before it, so two ahead.
int64_t SqlRunStore::countTiedBefore(const std::string& board, int score, int64_t run) {
  return exec(kCountTied, {board, int64_t{score}, run})[0].integer(0);
}

std::optional<BoardEntry> SqlRunStore::best(const std::string& board, const std::string& player) {
  auto list = entries(kBest, {board, player});
  if (list.empty()) return std::nullopt;
  return list[0];
}

std::vector<BoardEntry> SqlRunStore::before(const std::string& board, const BoardEntry& entry,
                                            int n) {
  // The query can return up to 2n rows. For run 8 at 40 with n = 2, behind 50 (run 3), 40 (run 1)
  // and 40 (run 5), it returns all three, and dropping the first after sorting leaves runs 1 and
  // 5.
  auto list = entries(kBefore, {board, int64_t{entry.score}, entry.run, int64_t{n}});
  std::sort(list.begin(), list.end(), boardOrder);
  // The closest n are the last n in board order.
  if (list.size() > static_cast<size_t>(n)) list.erase(list.begin(), list.end() - n);
  return list;
}

std::vector<BoardEntry> SqlRunStore::after(const std::string& board, const BoardEntry& entry,
                                           int n) {
  // Here the closest entries come first in board order, so the surplus is cut from the end.
  auto list = entries(kAfter, {board, int64_t{entry.score}, entry.run, int64_t{n}});
  std::sort(list.begin(), list.end(), boardOrder);
  if (list.size() > static_cast<size_t>(n)) list.resize(static_cast<size_t>(n));
  return list;
}

}  // namespace scores
