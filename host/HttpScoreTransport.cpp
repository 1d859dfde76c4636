/*
 * Runs score requests over HTTP on a worker thread, so the caller of send and collect does not
 * wait for the network. The worker takes one request at a time, performs it with the lock released
 * and stores the answer until collect empties the list. One mutex guards both queues and the
 * stopping flag.
 */
#include "host/HttpScoreTransport.h"

#include <httplib.h>

#include <utility>

HttpScoreTransport::HttpScoreTransport(const std::string& address) {
  std::string base = address;
  if (!base.empty() && base.back() == '/') base.pop_back();
  client_ = std::make_unique<httplib::Client>(base);
  client_->set_connection_timeout(kConnectSeconds, 0);
  client_->set_read_timeout(kAnswerSeconds, 0);
  client_->set_write_timeout(kAnswerSeconds, 0);
  // Started last, because the worker uses client_ without the lock.
  worker_ = std::thread([this] { work(); });
}

HttpScoreTransport::~HttpScoreTransport() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A worker inside a request cannot see the flag; stopping the client ends that wait, so join
  // need not sit out the timeout.
  client_->stop();
  worker_.join();
}

void HttpScoreTransport::send(const ScoreRequest& request) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  wake_.notify_all();
}

std::vector<ScoreAnswer> HttpScoreTransport::collect() {
  std::lock_guard lock(mutex_);
  return std::exchange(answers_, {});
}

bool HttpScoreTransport::waitForAnswer(std::chrono::milliseconds most) {
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, most, [this] { return !answers_.empty(); });
}

void HttpScoreTransport::work() {
  for (;;) {
    ScoreRequest request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
      if (stopping_) return;
      request = std::move(requests_.front());
      requests_.pop_front();
    }
    ScoreAnswer answer = exchange(request);
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      answers_.push_back(std::move(answer));
    }
    answered_.notify_all();
  }
}

ScoreAnswer HttpScoreTransport::exchange(const ScoreRequest& request) {
  ScoreAnswer answer;
  answer.id = request.id;
  const httplib::Result result = request.method == "POST"
                                     ? client_->Post(request.path, request.body, "application/json")
                                     : client_->Get(request.path);
  // Without a response the status stays at its default, but the id still tells which request
  // failed.
  if (!result) return answer;
  answer.status = result->status;
  answer.body = result->body;
  return answer;
}
