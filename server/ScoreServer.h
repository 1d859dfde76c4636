#pragma once
// The service's HTTP face: the API's routes (posts, verdicts, recordings, boards, the daily
// run) and, when given a folder, the web build beside them. Requests are read on a pool of
// threads that never replay anything; a database failure answers 503 and says no more.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "server/Boards.h"
#include "server/RunIntake.h"
#include "server/RunStore.h"
#include "server/ServiceClock.h"
#include "server/ServiceLog.h"
#include "server/StaticFolder.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace scores {

class ScoreServer {
 public:
  // On every file of the web build: the page served with it has this service to post to.
  static constexpr const char* kServiceHeader = "X-Korvath-Scores";

  struct Settings {
    int threads = 64;
    size_t mostBody = 1 << 20;
    std::string webFolder;  // empty: no web build
  };

  ScoreServer(RunStore& store, RunIntake& intake, ServiceClock& clock, ServiceLog& log,
              Settings settings);
  ~ScoreServer();
  ScoreServer(const ScoreServer&) = delete;
  ScoreServer& operator=(const ScoreServer&) = delete;

  // Binds the address; port 0 takes a free one. The port bound, or -1.
  int bind(const std::string& host, int port);
  // Serves until stop(), from any thread (also one called before run() got going).
  void run();
  void stop();

 private:
  void routes();
  void board(const httplib::Request& request, httplib::Response& response);
  void around(const httplib::Request& request, httplib::Response& response);
  void webFile(const httplib::Request& request, httplib::Response& response);
  // The board a request's stage, period and assisted name; empty (with the response's error set)
  // when they name none.
  std::string boardOf(const httplib::Request& request, httplib::Response& response) const;

  RunStore& store_;
  RunIntake& intake_;
  ServiceClock& clock_;
  ServiceLog& log_;
  Boards boards_;
  StaticFolder web_;
  const Settings settings_;
  std::unique_ptr<httplib::Server> http_;
  std::mutex mutex_;
  bool stopping_ = false;
  bool serving_ = false;
  std::atomic<bool> listened_{false};
};

}  // namespace scores
