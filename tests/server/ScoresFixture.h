#pragma once
// What the score service's tests share: recordings written line by line, the two stores (a
// fresh SQLite file, or a fresh schema of the PostgreSQL database the test script started),
// and the service itself on a free loopback port with a clock the test sets.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ScratchFolder.h"
#include "server/ReplayProcess.h"
#include "server/RunStore.h"
#include "server/ScoreService.h"

namespace scores_test {

// 2026-11-01 00:00:00 UTC: the tests' today.
constexpr int64_t kToday = 1793491200;

// A recording's text: the header, then `events` ("STEP WHAT ..."), then its end line.
struct Recording {
  std::string version = KORVATH_VERSION;
  uint64_t seed = 7;
  int64_t clock = kToday + 3600;
  std::string screen = "run";
  std::string store = "{}";
  std::vector<std::string> events{"1 down 1 480 450", "2 up 1 480 450"};
  std::optional<uint64_t> end = 600;
  std::string text() const;
};

enum class StoreKind { Sqlite, Postgres };
std::string storeName(const testing::TestParamInfo<StoreKind>& info);

// A store of its own for one test; PostgreSQL tests skip when the script gave no database.
class StoreFixture : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Another store on the same database (as a second process would open it).
  std::unique_ptr<scores::RunStore> open();
  std::unique_ptr<scores::RunStore> store;
  std::string database;  // the --database the store was opened with

 private:
  ScratchFolder scratch_;
  std::string schema_;
};

// Replays nothing: answers, for each recording's seed, the result the test set.
class ScriptedVerifier : public scores::RunVerifier {
 public:
  void set(uint64_t seed, scores::RunResult result);
  scores::ReplayOutcome replay(const std::string& recording) override;

 private:
  std::mutex mutex_;
  std::map<uint64_t, scores::RunResult> results_;
};

struct Reply {
  int status = 0;
  nlohmann::json body;
  std::string text;
};

// The service on 127.0.0.1, a free port, until the test ends.
class RunningService {
 public:
  RunningService(scores::ServiceOptions options, std::unique_ptr<scores::RunStore> store,
                 std::unique_ptr<scores::RunVerifier> verifier, bool startWorkers = true);
  ~RunningService();
  Reply post(const nlohmann::json& body);
  Reply postText(const std::string& body);
  Reply get(const std::string& path, const httplib::Headers& headers = {});
  scores::ScoreService& service() { return service_; }
  int port() const { return port_; }
  scores::ServiceClock clock;
  scores::ServiceLog log;

 private:
  scores::ScoreService service_;
  int port_ = 0;
  std::thread serving_;
  std::unique_ptr<httplib::Client> client_;
};

// The options every test starts from: a free port, two workers, a post waits for its verdict.
scores::ServiceOptions testOptions(const std::string& database);
// A post of `recording` claiming `result`.
nlohmann::json postOf(const std::string& recording, int stage, int score, int coins,
                      const std::string& player = "player-1", const std::string& name = "Ann");
// The real verifier: the service's own program replaying.
std::unique_ptr<scores::ReplayProcess> realVerifier();

}  // namespace scores_test
