#pragma once
// The game's side of the score service: records every run as it is played (RunCapture), and at
// its game over queues the run's post (PostQueue) and sends it when the service answers, one
// post at a time, oldest first, trying again later, and less often, when it cannot be reached.
// What the service says of the last run is the result panel's line. Everything runs on the
// main thread, once a step; the transport does the waiting.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "scores/DailyRule.h"
#include "scores/PostQueue.h"
#include "scores/RunCapture.h"
#include "scores/RunWatch.h"
#include "scores/ScoreTransport.h"
#include "services/Global.h"

namespace engine {
class Engine;
}

class ScoreClient : public Global::ScoreSink {
 public:
  // Retry delays: the first after no answer, doubling up to the last; a refusal for the rate
  // waits at least a minute.
  static constexpr int64_t kFirstRetry = 10;
  static constexpr int64_t kLastRetry = 600;
  static constexpr int64_t kRateRetry = 60;
  // How soon a pending verdict is asked for.
  static constexpr int64_t kVerdictAsk = 5;

  static constexpr const char* kOffline = "offline: will be sent";
  static constexpr const char* kBusy = "the boards are busy: will be sent";
  static constexpr const char* kSending = "sending your run...";
  static constexpr const char* kChecking = "the boards are checking your run...";

  ScoreClient(engine::Engine& engine, std::unique_ptr<ScoreTransport> transport);
  ~ScoreClient() override;
  ScoreClient(const ScoreClient&) = delete;
  ScoreClient& operator=(const ScoreClient&) = delete;

  // Hears the engine's input and steps, and takes the leaderboard hooks.
  void attach();

  void runOpening() override;
  void runEntered(int stage) override;
  void stageScore(int stage, int score) override;
  void topCoins(int coins) override;
  std::string resultLine() const override { return line_; }

  // The client the running game installed as its score sink; nullptr when it sends no runs.
  static ScoreClient* installed();

  // Asks the service for `path` (GET) at once, past the posts waiting; `reply` runs on a later
  // step with its answer (status 0 when none came).
  using Reply = std::function<void(const ScoreAnswer& answer)>;
  void ask(const std::string& path, Reply reply);
  // Today's daily run as the service names it (asked for again with refreshDaily()); as the
  // game's own clock makes it until the service has answered.
  DailyRule daily() const;
  void refreshDaily();
  const std::string& playerId() const { return player_; }
  // Watches a run from the boards (RunWatch); false, and `error` says why, when it cannot be
  // played. Runs watched are never recorded nor sent.
  bool watch(const std::string& recording, const std::string& who, RunWatch::Back back,
             std::string& error);
  bool watching() const { return watch_ != nullptr; }

  // Takes the answers in and sends what is due; attach() calls it after every step.
  void pump();
  const PostQueue& queue() const { return queue_; }

 private:
  void sendDue();
  void answered(const ScoreAnswer& answer, uint64_t key);
  void accepted(uint64_t key, const nlohmann::json& body);
  void refused(uint64_t key, const std::string& why);
  void retryLater(uint64_t key, int status);
  void tell(uint64_t key, const std::string& text);
  int64_t now() const;

  engine::Engine& engine_;
  std::unique_ptr<ScoreTransport> transport_;
  PostQueue queue_;
  RunCapture capture_;
  std::optional<std::pair<int, int>> claim_;  // stage and score, waiting for the coins
  // The request in flight and the post it is about.
  std::optional<std::pair<uint64_t, uint64_t>> inFlight_;
  uint64_t nextRequest_ = 1;
  uint64_t lastRun_ = 0;             // the queue key of the last run played here; 0: none
  std::map<uint64_t, Reply> asked_;  // requests of ask() in flight
  std::optional<DailyRule> serviceDaily_;
  std::string player_;
  std::unique_ptr<RunWatch> watch_;
  std::string line_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
