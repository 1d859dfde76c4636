#pragma once
// The desktop's way to the score service: HTTP through cpp-httplib on a worker thread of its
// own, which touches nothing of the game: requests go to it through a queue, answers come
// back through another, which the game empties on its main thread.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scores/ScoreTransport.h"

namespace httplib {
class Client;
}

class HttpScoreTransport : public ScoreTransport {
 public:
  // A request that gets no answer in these is no answer (status 0).
  static constexpr int kConnectSeconds = 3;
  static constexpr int kAnswerSeconds = 20;

  // `address` is http://HOST[:PORT] or https://...; a trailing slash is taken off.
  explicit HttpScoreTransport(const std::string& address);
  // Stops the worker; a request in flight is cut off.
  ~HttpScoreTransport() override;
  HttpScoreTransport(const HttpScoreTransport&) = delete;
  HttpScoreTransport& operator=(const HttpScoreTransport&) = delete;

  void send(const ScoreRequest& request) override;
  std::vector<ScoreAnswer> collect() override;
  // Waits until an answer is in, or `most` has passed; false then. For a program that has
  // nothing to do until the service answers (a test, a tool), never for the game.
  bool waitForAnswer(std::chrono::milliseconds most);

 private:
  void work();
  ScoreAnswer exchange(const ScoreRequest& request);
  std::unique_ptr<httplib::Client> client_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable answered_;
  std::deque<ScoreRequest> requests_;
  std::vector<ScoreAnswer> answers_;
  bool stopping_ = false;
  std::thread worker_;
};
