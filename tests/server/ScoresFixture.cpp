#include "ScoresFixture.h"

#include <pqxx/pqxx>

#include <atomic>
#include <cstdlib>
#include <regex>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace scores_test {

std::string Recording::text() const {
  std::string out = "korvath-replay 1\nversion " + version + "\nseed " + std::to_string(seed) +
                    "\nclock " + std::to_string(clock) + "\nscreen " + screen + "\nstore " + store +
                    "\n";
  for (const std::string& line : events) out += line + "\n";
  if (end) out += "end " + std::to_string(*end) + "\n";
  return out;
}

std::string storeName(const testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

namespace {

// The database the test script started, as a postgresql:// address; empty when none.
std::string postgresAddress() {
  const char* address = std::getenv("KORVATH_TEST_POSTGRES");
  return address ? address : "";
}

std::string withSchema(const std::string& address, const std::string& schema) {
  const char joiner = address.find('?') == std::string::npos ? '?' : '&';
  return address + joiner + "options=-csearch_path%3D" + schema;
}

}  // namespace

void StoreFixture::SetUp() {
  if (GetParam() == StoreKind::Sqlite) {
    database = (scratch_.path() / "scores.sqlite").string();
  } else {
    const std::string address = postgresAddress();
    if (address.empty())
      GTEST_SKIP() << "no PostgreSQL for this run: scripts/test.sh starts one and names it in "
                      "KORVATH_TEST_POSTGRES";
    static std::atomic<int> made{0};
    schema_ = "test_" + std::to_string(getpid()) + "_" + std::to_string(made++);
    pqxx::connection admin(address);
    pqxx::work work(admin);
    work.exec("CREATE SCHEMA " + schema_);
    work.commit();
    database = withSchema(address, schema_);
  }
  store = open();
}

void StoreFixture::TearDown() {
  store.reset();
  if (schema_.empty()) return;
  pqxx::connection admin(postgresAddress());
  pqxx::work work(admin);
  work.exec("DROP SCHEMA " + schema_ + " CASCADE");
  work.commit();
}

std::unique_ptr<scores::RunStore> StoreFixture::open() {
  scores::ServiceOptions options;
  options.database = database;
  options.threads = 8;
  options.workers = 4;
  return scores::ScoreService::openStore(options);
}

void ScriptedVerifier::set(uint64_t seed, scores::RunResult result) {
  std::lock_guard lock(mutex_);
  results_[seed] = result;
}

scores::ReplayOutcome ScriptedVerifier::replay(const std::string& recording) {
  std::smatch seed;
  static const std::regex kSeed("\nseed ([0-9]+)\n");
  scores::ReplayOutcome outcome;
  outcome.replayed = true;
  std::lock_guard lock(mutex_);
  if (std::regex_search(recording, seed, kSeed)) {
    const auto found = results_.find(std::stoull(seed[1]));
    if (found != results_.end()) outcome.results.push_back(found->second);
  }
  return outcome;
}

scores::ServiceOptions testOptions(const std::string& database) {
  scores::ServiceOptions options;
  options.port = 0;
  options.database = database;
  options.workers = 2;
  options.threads = 8;
  // Long enough for any replay here: a post answers with its verdict.
  options.verdictWait = std::chrono::milliseconds(120000);
  options.playerPerMinute = 1000;
  options.addressPerMinute = 1000;
  return options;
}

RunningService::RunningService(scores::ServiceOptions options,
                               std::unique_ptr<scores::RunStore> store,
                               std::unique_ptr<scores::RunVerifier> verifier, bool startWorkers)
    : service_((log.setQuiet(true), options), std::move(store), std::move(verifier), clock, log) {
  clock.set(kToday + 7200);
  port_ = service_.bind();
  EXPECT_GT(port_, 0);
  if (startWorkers) service_.pool().start();
  serving_ = std::thread([this] { service_.run(); });
  client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
  client_->set_read_timeout(300, 0);
}

RunningService::~RunningService() {
  service_.stop();
  serving_.join();
}

namespace {

Reply replyOf(const httplib::Result& result) {
  Reply reply;
  if (!result) {
    ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
    return reply;
  }
  reply.status = result->status;
  reply.text = result->body;
  reply.body = nlohmann::json::parse(result->body, nullptr, false);
  return reply;
}

}  // namespace

Reply RunningService::post(const nlohmann::json& body) {
  return postText(body.dump());
}

Reply RunningService::postText(const std::string& body) {
  return replyOf(client_->Post("/api/runs", body, "application/json"));
}

Reply RunningService::get(const std::string& path, const httplib::Headers& headers) {
  return replyOf(client_->Get(path.c_str(), headers));
}

nlohmann::json postOf(const std::string& recording, int stage, int score, int coins,
                      const std::string& player, const std::string& name) {
  return {{"player", player},
          {"name", name},
          {"recording", recording},
          {"claim", {{"stage", stage}, {"score", score}, {"coins", coins}}}};
}

std::unique_ptr<scores::ReplayProcess> realVerifier() {
  return std::make_unique<scores::ReplayProcess>(KORVATH_SCORES_PROGRAM, KORVATH_RESOURCES,
                                                 scores::ReplayProcess::Limits{});
}

}  // namespace scores_test
