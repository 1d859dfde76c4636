#pragma once
// How the game reaches the score service: requests handed over without waiting, answers
// collected later on the main thread. The desktop sends them over HTTP on a worker thread, the
// browser with its own fetch; tests answer them by hand. A path is the API's own ("/api/runs"):
// the transport knows where the service is.

#include <cstdint>
#include <string>
#include <vector>

struct ScoreRequest {
  uint64_t id = 0;     // the caller's, given back with the answer
  std::string method;  // "GET" or "POST"
  std::string path;
  std::string body;  // JSON, for a POST
};

struct ScoreAnswer {
  uint64_t id = 0;
  int status = 0;  // the HTTP status; 0 when no answer came (no connection, a time-out)
  std::string body;
};

class ScoreTransport {
 public:
  virtual ~ScoreTransport() = default;
  // Starts the request and returns at once.
  virtual void send(const ScoreRequest& request) = 0;
  // The answers that came in since the last call, in the order they came.
  virtual std::vector<ScoreAnswer> collect() = 0;
};
