// The run store, the same tests against SQLite and PostgreSQL: the queue of runs waiting for
// their replay, verdicts, and the schema's versions.

#include <sqlite3.h>
#include <pqxx/pqxx>

#include <algorithm>
#include <set>
#include <thread>

#include "ScoresFixture.h"
#include "server/SqlRunStore.h"

namespace scores_test {
namespace {

using scores::ClaimedRun;
using scores::PostedRun;
using scores::RunState;

// Runs one set of store tests against both databases, following a run from enqueue through claim
// to accept or reject. This helper builds a run whose recording text and hash both come from its
// argument, so equal arguments make duplicates and different ones make separate runs. Times are
// passed in as numbers, which lets the tests age a claim without waiting. Later tests open further
// stores on the same database, to claim from several threads, to find kept runs again and to meet
// a newer schema.
PostedRun posted(const std::string& hash, int score = 100) {
  PostedRun run;
  run.player = "p";
  run.name = "Ann";
  run.stage = 1;
  run.score = score;
  run.coins = 3;
  run.recording = "recording " + hash;
  run.hash = hash;
  run.postedAt = kToday;
  return run;
}

class RunStoreTest : public StoreFixture {};

TEST_P(RunStoreTest, RunsAreClaimedOldestFirstAndEachOnce) {
  // The result is empty when a run is refused, otherwise it holds the run's id.
  const auto first = store->enqueue(posted("a"));
  const auto second = store->enqueue(posted("b"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(store->waiting(), 2);
  // The second argument is a cutoff: a claim made before that time counts as abandoned and may be
  // taken over.
  const auto a = store->claim(kToday, kToday - 600);
  const auto b = store->claim(kToday, kToday - 600);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id, *first);
  EXPECT_EQ(a->run.recording, "recording a");
  EXPECT_EQ(b->id, *second);
  // Both runs still wait, but their claims were made at kToday, later than the cutoff, so there is
  // nothing to hand out.
  EXPECT_FALSE(store->claim(kToday, kToday - 600));
  // Claimed runs still wait for their verdict.
  EXPECT_EQ(store->waiting(), 2);
}

TEST_P(RunStoreTest, ARecordingAlreadyStoredIsRefused) {
  ASSERT_TRUE(store->enqueue(posted("same")));
  EXPECT_FALSE(store->enqueue(posted("same")));
  const auto claimed = store->claim(kToday, kToday - 600);
  store->accept(*claimed, kToday);
  // Acceptance does not free the hash, unlike a rejection.
  EXPECT_FALSE(store->enqueue(posted("same")));
}

TEST_P(RunStoreTest, ARejectedRunKeepsOnlyItsVerdict) {
  const auto id = store->enqueue(posted("forged"));
  const auto claimed = store->claim(kToday, kToday - 600);
  store->reject(*claimed, "the replay does not reach the claimed score", kToday);
  const auto status = store->status(*id);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->state, RunState::Rejected);
  EXPECT_EQ(status->reason, "the replay does not reach the claimed score");
  // The recording is dropped, while the state and the reason stay readable under the id.
  EXPECT_FALSE(store->recording(*id));
  EXPECT_TRUE(store->top("all/1", 10).empty());
  EXPECT_EQ(store->waiting(), 0);
  // Its hash went with it: the same recording may be posted again (and refused again).
  EXPECT_TRUE(store->enqueue(posted("forged")));
}

TEST_P(RunStoreTest, AStaleClaimIsTakenOverAndItsLateVerdictIgnored) {
  const auto id = store->enqueue(posted("slow"));
  const auto lost = store->claim(kToday, kToday - 600);
  ASSERT_TRUE(lost);
  // The cutoff lies one second before the claim, so the claim still stands.
  EXPECT_FALSE(store->claim(kToday + 599, kToday - 1));
  // Now the cutoff lies one second after the first claim, which makes it stale.
  const auto taken = store->claim(kToday + 601, kToday + 1);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->id, *id);
  // The first worker comes back after all: its claim is no longer the run's.
  store->reject(*lost, "too late", kToday + 602);
  // Both claims carry the same run id, so the id alone cannot decide whose verdict counts; it has
  // to match the current claim.
  EXPECT_EQ(store->status(*id)->state, RunState::Pending);
  store->accept(*taken, kToday + 603);
  EXPECT_EQ(store->status(*id)->state, RunState::Accepted);
  EXPECT_EQ(store->top("all/1", 10).size(), 1u);
}

TEST_P(RunStoreTest, AnAcceptedDailyRunEntersBothBoards) {
  PostedRun run = posted("daily", 420);
  run.daily = "2026-11-01";
  const auto id = store->enqueue(run);
  store->accept(*store->claim(kToday, kToday - 600), kToday);
  const auto status = store->status(*id);
  EXPECT_EQ(status->state, RunState::Accepted);
  EXPECT_EQ(status->daily, "2026-11-01");
  EXPECT_EQ(store->recording(*id), "recording daily");
  // Boards are named all/stage and daily/date/stage, and the one accepted run shows up under both
  // names.
  ASSERT_EQ(store->top("all/1", 10).size(), 1u);
  ASSERT_EQ(store->top("daily/2026-11-01/1", 10).size(), 1u);
  EXPECT_EQ(store->top("daily/2026-11-01/1", 10)[0].score, 420);
  EXPECT_TRUE(store->top("daily/2026-10-31/1", 10).empty());
}

TEST_P(RunStoreTest, WorkersClaimingTogetherNeverShareARun) {
  constexpr int kRuns = 60;
  for (int i = 0; i < kRuns; ++i) ASSERT_TRUE(store->enqueue(posted("run" + std::to_string(i))));
  std::mutex mutex;
  std::vector<int64_t> claimed;
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&] {
      // Each worker a store of its own, as separate processes would have.
      auto mine = open();
      // All runs were queued before the threads started, so a worker can stop at its first empty
      // claim.
      while (const auto run = mine->claim(kToday, kToday - 600)) {
        // The lock guards the shared list alone. Claiming happens outside it, so the workers'
        // claims can overlap in the database.
        std::lock_guard lock(mutex);
        claimed.push_back(run->id);
      }
    });
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(claimed.size(), static_cast<size_t>(kRuns));
  // The count of 60 shows that no run was lost, and 60 distinct ids show that none was handed out
  // twice.
  EXPECT_EQ(std::set<int64_t>(claimed.begin(), claimed.end()).size(), static_cast<size_t>(kRuns));
}

TEST_P(RunStoreTest, ReopeningKeepsTheRunsAndTheSchema) {
  store->enqueue(posted("kept"));
  // The old store is gone before the new one opens, so what is found next comes from the database.
  store.reset();
  store = open();
  EXPECT_EQ(store->waiting(), 1);
  EXPECT_FALSE(store->enqueue(posted("kept")));
}

TEST_P(RunStoreTest, ASchemaNewerThanThisServiceIsNotTouched) {
  store.reset();
  // One above the version this service knows, which is enough to count as newer.
  const std::string newer = "INSERT INTO schema_version (version) VALUES (" +
                            std::to_string(scores::SqlRunStore::schemaVersion() + 1) + ")";
  // For SQLite the database string is a file path, for PostgreSQL a connection string.
  if (GetParam() == StoreKind::Sqlite) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, newer.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  } else {
    pqxx::connection connection(database);
    pqxx::work work(connection);
    work.exec(newer);
    // Without the commit pqxx would roll the insert back and the store would see no newer version.
    work.commit();
  }
  try {
    open();
    // FAIL records the failure and returns without throwing by default, so the catch below does
    // not swallow it.
    FAIL() << "a newer schema was opened";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("newer than this service"), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, RunStoreTest,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

}  // namespace
}  // namespace scores_test
