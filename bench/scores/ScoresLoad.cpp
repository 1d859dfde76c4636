// Load and cost figures of the score service (docs/perf.md). Every figure is measured here,
// never asserted by a test:
//   scores-load verify RUN...                    CPU time of each replay, in its own process
//   scores-load posts [--rate N] [--seconds S] [--database D] RUN...
//                                                posts a second the service takes, replays queued
//   scores-load boards [--runs N] [--queries Q] [--database D]
//                                                board answers with N stored runs
// Traffic goes to the service on 127.0.0.1 only, and every loop is bounded.

#include <sqlite3.h>
#include <sys/resource.h>
#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/ReplayProcess.h"
#include "server/ScoreService.h"

namespace {

using Clock = std::chrono::steady_clock;

// A file that cannot be opened reads as an empty string, with no error raised here.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// User plus system time of the child processes that have ended and been waited for. The total only
// grows, so verify() takes the difference around each replay.
double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Takes a copy because it sorts. The index is p times the size, held to the last element: of 10
// values, 0.5 picks index 5, and 1.0 would give 10 but picks 9, the maximum. No values give 0.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<size_t>(p * static_cast<double>(values.size())))];
}

std::unique_ptr<scores::ReplayProcess> verifier() {
  return std::make_unique<scores::ReplayProcess>(KORVATH_SCORES_PROGRAM, "",
                                                 scores::ReplayProcess::Limits{});
}

// Replays the recordings one after another, so that the growth in child CPU time between two
// readings belongs to a single recording.
int verify(const std::vector<std::string>& runs) {
  auto replay = verifier();
  std::vector<double> cpu;
  for (const std::string& path : runs) {
    const double before = childCpuSeconds();
    const auto began = Clock::now();
    const auto outcome = replay->replay(readText(path));
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    cpu.push_back(childCpuSeconds() - before);
    // 3600 steps count as a minute of play, 60 a second: 10800 steps print as 3.0 min.
    std::printf("%s: %llu steps (%.1f min of play), %.3f s CPU, %.3f s wall, %s\n", path.c_str(),
                static_cast<unsigned long long>(outcome.steps),
                static_cast<double>(outcome.steps) / 3600, cpu.back(), wall,
                outcome.results.size() == 1 ? "one result" : "NO RESULT");
  }
  std::printf("replay CPU: median %.3f s, max %.3f s over %zu runs\n", percentile(cpu, 0.5),
              percentile(cpu, 1.0), cpu.size());
  return 0;
}

// A score service running on a thread of its own for as long as the object lives. The member order
// matters: service_ is built from options_, clock_ and log_, so they are declared before it and
// outlive it.
struct Service {
  explicit Service(scores::ServiceOptions options)
      : options_(std::move(options)),
        service_(options_, scores::ScoreService::openStore(options_), verifier(), clock_, log_) {
    log_.setQuiet(true);
    // Binding comes before the serving thread starts, so port is already known when the
    // constructor returns and clients can use it at once.
    port = service_.bind();
    service_.pool().start();
    serving_ = std::thread([this] { service_.run(); });
  }
  // run() has to return before the join can finish, hence stop() first; destroying a thread that
  // is still joinable would end the program.
  ~Service() {
    service_.stop();
    serving_.join();
  }
  scores::ServiceOptions options_;
  scores::ServiceClock clock_;
  scores::ServiceLog log_;
  scores::ScoreService service_;
  std::thread serving_;
  int port = 0;
};

// Port 0 lets the system pick a free one, which bind() reports. The per-minute limits are set far
// above the load, since all traffic comes from one address and few players, and 512 threads exceed
// the 400 clients of posts().
scores::ServiceOptions optionsFor(const std::string& database) {
  scores::ServiceOptions options;
  options.port = 0;
  options.database = database;
  options.playerPerMinute = 1e6;
  options.addressPerMinute = 1e6;
  options.threads = 512;
  return options;
}

// The same play with another saved play count: a recording of its own with the same result.
std::string variant(const std::string& recording, int n) {
  // A recording without a store line comes back unchanged.
  const size_t at = recording.find("\nstore {");
  if (at == std::string::npos) return recording;
  std::string text = recording;
  // The marker is 8 characters long with its newline, so at + 8 is just past the brace. With n =
  // 5, {"a":1} becomes {"keyGamePlayTotal":5,"a":1}, while an empty {} takes no comma.
  text.insert(at + 8,
              "\"keyGamePlayTotal\":" + std::to_string(n) + (text[at + 8] == '}' ? "" : ","));
  return text;
}

// Replays each recording first to learn its true result, then posts variants of them at the given
// rate, each with the matching claim. A recording without exactly one result ends the mode before
// the service starts.
int posts(const std::vector<std::string>& runs, double rate, double seconds,
          const std::string& database) {
  std::vector<std::pair<std::string, nlohmann::json>> claims;
  {
    auto replay = verifier();
    for (const std::string& path : runs) {
      const std::string text = readText(path);
      const auto outcome = replay->replay(text);
      if (outcome.results.size() != 1) {
        std::fprintf(stderr, "%s: no single result\n", path.c_str());
        return 1;
      }
      const auto& r = outcome.results[0];
      claims.emplace_back(
          text, nlohmann::json{{"stage", r.stage}, {"score", r.score}, {"coins", r.coins}});
    }
  }
  Service service(optionsFor(database));
  const int total = static_cast<int>(rate * seconds);
  constexpr int kClients = 400;
  // Each client thread writes only to its own slot, and the outer vectors are never resized
  // meanwhile, so no lock is needed; the slots are merged after the joins.
  std::vector<std::vector<double>> latency(kClients);
  std::vector<std::map<int, int>> statuses(kClients);
  std::vector<std::thread> clients;
  // Starting 200 ms ahead gives the threads time to come up before the first post is due.
  const auto start = Clock::now() + std::chrono::milliseconds(200);
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", service.port);
      client.set_read_timeout(30, 0);
      // The posts are dealt out among the clients. At 200 a second, client 3 sends post 3 at 0.015
      // s and post 403 at 2.015 s, so an answer has 2 s before that client's next post is due.
      for (int i = c; i < total; i += kClients) {
        // Open loop: each post at its own moment, whatever the answers before it took.
        std::this_thread::sleep_until(start + std::chrono::duration<double>(i / rate));
        const auto& [text, claim] = claims[static_cast<size_t>(i) % claims.size()];
        // Posts rotate through 500 players, and i + 1 gives each its own play count, so recordings
        // that have a store line all differ.
        const nlohmann::json body{{"player", "load-" + std::to_string(i % 500)},
                                  {"name", "Load"},
                                  {"recording", variant(text, i + 1)},
                                  {"claim", claim}};
        const auto sent = Clock::now();
        const auto result = client.Post("/api/runs", body.dump(), "application/json");
        latency[c].push_back(std::chrono::duration<double>(Clock::now() - sent).count());
        // Status 0 counts the posts that got no HTTP answer at all, such as a timeout.
        ++statuses[c][result ? result->status : 0];
      }
    });
  for (auto& client : clients) client.join();
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  std::map<int, int> counted;
  for (int c = 0; c < kClients; ++c) {
    all.insert(all.end(), latency[c].begin(), latency[c].end());
    for (const auto& [status, n] : statuses[c]) counted[status] += n;
  }
  std::printf("%d posts in %.1f s: %.0f a second; answer p50 %.1f ms, p99 %.1f ms, max %.1f ms\n",
              total, took, total / took, percentile(all, 0.5) * 1e3, percentile(all, 0.99) * 1e3,
              percentile(all, 1.0) * 1e3);
  for (const auto& [status, n] : counted) std::printf("  HTTP %d: %d\n", status, n);
  std::printf("  still waiting for their replay: %lld\n",
              static_cast<long long>(service.service_.store().waiting()));
  return 0;
}

// A million runs straight into the tables, as years of posts would leave them.
void fill(const std::string& database, int runs) {
  const std::string series = std::to_string(runs);
  // Scores are spread by multiplying modulo the prime 100003: i = 1 gives 7919 and i = 13 gives
  // 102947 - 100003 = 2944. The largest product, 100002 * 7919, still fits a 32-bit integer.
  const std::string select =
      " SELECT 'accepted', 'p' || (i % 50000), 'N' || (i % 1000), 1 + i % 3, (i % 100003) * 7919 % "
      "100003,"
      " i % 500, 1793491200 + i FROM ";
  // Reads the rows back from runs to get their ids, so it has to follow the insert.
  const std::string entries =
      "INSERT INTO board_entries (board, run, player, name, score, coins, posted_at)"
      " SELECT 'all/' || stage, id, player, name, score, coins, posted_at FROM runs";
  const std::string insert =
      "INSERT INTO runs (state, player, name, stage, score, coins, posted_at)";
  if (database.rfind("postgres", 0) == 0) {
    pqxx::connection connection(database);
    pqxx::work work(connection);
    // A database that already holds enough runs is left as it is.
    if (work.exec("SELECT COUNT(*) FROM runs")[0][0].as<int64_t>() >= runs) return;
    work.exec(insert + select + "generate_series(1, " + series + ") AS i");
    work.exec(entries);
    work.commit();
    // VACUUM cannot run inside a transaction block, so it waits for the commit and uses a
    // nontransaction.
    pqxx::nontransaction vacuum(connection);
    vacuum.exec("VACUUM ANALYZE");
  } else {
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    // The recursive query counts from 1 to runs, as generate_series does for Postgres. ANALYZE
    // then refreshes the planner's statistics for the filled tables.
    const std::string sql =
        "BEGIN; " + insert +
        " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + series +
        ")" + select + "n; " + entries + "; COMMIT; ANALYZE;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      std::fprintf(stderr, "fill: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
  }
}

// Fills the store before the service starts, then asks each kind of question in turn from a single
// client, so the times are those of one query at a time.
int boards(int runs, int queries, const std::string& database) {
  {
    // The schema first, through the service's own store.
    scores::ServiceOptions options = optionsFor(database);
    scores::ScoreService::openStore(options);
  }
  const auto filling = Clock::now();
  fill(database, runs);
  std::printf("%d runs stored in %.1f s\n", runs,
              std::chrono::duration<double>(Clock::now() - filling).count());
  Service service(optionsFor(database));
  httplib::Client client("127.0.0.1", service.port);
  // The fixed seed repeats the same sequence of questions on every run with the same query count.
  std::mt19937 draw(7);
  const std::vector<std::pair<std::string, std::function<std::string()>>> asks{
      {"top 10", [&] { return "/api/boards/" + std::to_string(1 + draw() % 3); }},
      {"top 100", [&] { return "/api/boards/" + std::to_string(1 + draw() % 3) + "?limit=100"; }},
      {"around a player",
       [&] {
         // Player p(i mod 50000) posts on stage 1 + i mod 3: pick one that has runs there.
         const int player = static_cast<int>(draw() % 50000);
         // Run number i = player is on this stage: player 7 has run 7, on stage 1 + 7 % 3 = 2.
         return "/api/boards/" + std::to_string(1 + player % 3) + "/around/p" +
                std::to_string(player);
       }},
  };
  for (const auto& [name, path] : asks) {
    std::vector<double> took;
    int failed = 0;
    for (int q = 0; q < queries; ++q) {
      // The path is built before the clock starts, so only the request is timed.
      const std::string asked = path();
      const auto sent = Clock::now();
      const auto result = client.Get(asked.c_str());
      took.push_back(std::chrono::duration<double>(Clock::now() - sent).count());
      // Failed queries are counted but keep their time in the percentiles.
      if (!result || result->status != 200) ++failed;
    }
    std::printf("%-16s p50 %.2f ms, p99 %.2f ms, max %.2f ms (%d queries, %d not 200)\n",
                name.c_str(), percentile(took, 0.5) * 1e3, percentile(took, 0.99) * 1e3,
                percentile(took, 1.0) * 1e3, queries, failed);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: scores-load verify|posts|boards ... (see the source's head)\n");
    return 2;
  }
  const std::string mode = args[0];
  double rate = 200, seconds = 10;
  int runs = 1000000, queries = 2000;
  std::string database = (std::filesystem::temp_directory_path() / "scores-load.sqlite").string();
  std::vector<std::string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    // True when another argument follows, which keeps args[++i] in range.
    const bool valued = i + 1 < args.size();
    if (args[i] == "--rate" && valued)
      rate = std::stod(args[++i]);
    else if (args[i] == "--seconds" && valued)
      seconds = std::stod(args[++i]);
    else if (args[i] == "--runs" && valued)
      runs = std::stoi(args[++i]);
    else if (args[i] == "--queries" && valued)
      queries = std::stoi(args[++i]);
    else if (args[i] == "--database" && valued)
      database = args[++i];
    else
      files.push_back(args[i]);
  }
  // An exception thrown by a mode ends with exit code 1; a missing or unknown mode gives 2.
  try {
    if (mode == "verify") return verify(files);
    if (mode == "posts") return posts(files, rate, seconds, database);
    if (mode == "boards") return boards(runs, queries, database);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scores-load: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "scores-load: no mode \"%s\"\n", mode.c_str());
  return 2;
}
