/*
 * Turns the game's run hooks into recordings, queued posts and a result line. runOpening() and
 * runEntered() start the capture, the input listener fills it, and stageScore() followed by
 * topCoins() closes and queues it. After each step pump() hands answers to ask() callers or to
 * answered(), which removes the post or sets when it is tried again, and sendDue() then starts the
 * next request. While watch_ is set the same hooks serve the watched run and nothing is captured
 * or queued.
 */
#include "scores/ScoreClient.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "run/StageScenes.h"
#include "scores/PlayerIdentity.h"
#include "services/SaveKeys.h"

namespace {

std::string textOf(const nlohmann::json& body, const char* field) {
  return body.is_object() && body.contains(field) && body[field].is_string()
             ? body[field].get<std::string>()
             : std::string();
}

std::optional<int64_t> numberOf(const nlohmann::json& body, const char* field) {
  // A fraction or a number in quotes counts as missing, the same as a body that did not parse.
  if (!body.is_object() || !body.contains(field) || !body[field].is_number_integer()) return {};
  return body[field].get<int64_t>();
}

}  // namespace

ScoreClient::ScoreClient(engine::Engine& engine, std::unique_ptr<ScoreTransport> transport)
    : engine_(engine),
      transport_(std::move(transport)),
      queue_(engine.config().dataDir, engine.log(), engine.config().afterStoreFlush) {
  // The player's id is made at the first start, before any run needs it.
  player_ = PlayerIdentity::id();
}

ScoreClient* ScoreClient::installed() {
  // The cast gives null both when no sink is set and when the sink is of another type.
  return dynamic_cast<ScoreClient*>(Global::sharedGlobal()->scoreSink());
}

void ScoreClient::ask(const std::string& path, Reply reply) {
  ScoreRequest request;
  // ask() and sendDue() draw ids from the same counter, so pump() can tell by the id alone whose
  // answer it holds.
  request.id = nextRequest_++;
  request.method = "GET";
  request.path = path;
  asked_.emplace(request.id, std::move(reply));
  transport_->send(request);
}

DailyRule ScoreClient::daily() const {
  return serviceDaily_ ? *serviceDaily_ : DailyRule::at(now());
}

void ScoreClient::refreshDaily() {
  ask("/api/daily", [this](const ScoreAnswer& answer) {
    if (answer.status != 200) return;
    const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
    const auto stage = numberOf(body, "stage");
    const auto seed = numberOf(body, "seed");
    // A negative seed is refused because the cast to unsigned below would turn it into a huge one.
    // A bad answer leaves the rule held so far.
    if (!stage || !seed || *stage < 1 || *stage > 3 || *seed < 0) return;
    DailyRule rule = DailyRule::at(now());
    rule.stage = static_cast<int>(*stage);
    rule.seed = static_cast<uint64_t>(*seed);
    serviceDaily_ = rule;
  });
}

ScoreClient::~ScoreClient() {
  *alive_ = false;
  Global::sharedGlobal()->setScoreSink(nullptr);
}

// The listeners are not taken off the engine when the client goes. They test the weak pointer
// before touching this; it expires with alive_, and from then on they do nothing.
void ScoreClient::attach() {
  Global::sharedGlobal()->setScoreSink(this);
  std::weak_ptr<bool> alive = alive_;
  engine_.addInputListener([this, alive](uint64_t step, const engine::InputEvent& event) {
    if (!alive.expired()) capture_.record(step, event);
  });
  engine_.addStepListener([this, alive] {
    if (!alive.expired()) pump();
  });
}

int64_t ScoreClient::now() const {
  return engine_.clock().now();
}

bool ScoreClient::watch(const std::string& recording, const std::string& who, RunWatch::Back back,
                        std::string& error) {
  if (watch_) return false;
  watch_ = RunWatch::open(recording, who, std::move(back), error);
  if (!watch_) return false;
  // watch_ is set before begin(), so run hooks raised while the screen is built find a watch on
  // and record nothing.
  watch_->begin(engine_);
  return true;
}

void ScoreClient::runOpening() {
  if (watch_) return;
  const engine::Random& random = engine_.random();
  // A run built after other draws from the seed cannot be replayed from the seed alone.
  if (random.drawCount() != 0) {
    engine_.log().debug("scores: this run was not started from a fresh seed; it is not recorded");
    return;
  }
  engine::ReplayFile header;
  header.version = KORVATH_VERSION;
  header.seed = random.lastSeed();
  nlohmann::json store = engine_.store().contents();
  // Who the player is stays out of a recording anyone may download from the boards.
  store.erase(SaveKeys::kScorePlayer.name);
  store.erase(SaveKeys::kScoreName.name);
  store.erase(SaveKeys::kScoreNameAsked.name);
  header.store = store.dump();
  capture_.open(std::move(header));
}

void ScoreClient::runEntered(int stage) {
  if (watch_) return watch_->entered(engine_.enteringStep());
  // The screen is entered for its next step; nothing of the run has stepped before it.
  capture_.enter(engine_.enteringStep(), now(), StageScenes::screenName(stage));
}

void ScoreClient::stageScore(int stage, int score) {
  // Kept until topCoins() brings the coins; a second call before that replaces the first.
  claim_ = std::make_pair(stage, score);
}

void ScoreClient::topCoins(int coins) {
  if (!claim_) return;
  const auto [stage, score] = *claim_;
  // Cleared once copied out, so one claim makes at most one post; topCoins() without a new
  // stageScore() does nothing.
  claim_.reset();
  if (watch_) {
    // What the watched run reached, as the replay's summary would list it.
    engine_.log().info("scores: the watched run ends: stage " + std::to_string(stage) + ", score " +
                       std::to_string(score) + ", coins " + std::to_string(coins));
    return;
  }
  const auto recording = capture_.close(engine_.stepCount());
  if (!recording) {
    engine_.log().info("scores: this run has no whole recording and is not sent");
    return;
  }
  // The name is fixed at the game over: a name chosen later does not change posts already waiting.
  nlohmann::json post{{"player", player_},
                      {"name", PlayerIdentity::name()},
                      {"recording", *recording},
                      {"claim", {{"stage", stage}, {"score", score}, {"coins", coins}}}};
  // lastRun_ must be set before an answer comes, as tell() compares keys with it.
  lastRun_ = queue_.add(std::move(post), now());
  line_ = kSending;
  sendDue();
}

// Called after a step, not inside one. Leaving empties watch_ before leave() runs, so hooks raised
// by the next screen no longer see a watch; the object itself lives until leave() returns.
void ScoreClient::pump() {
  // Out of the engine's own calls, the watch can put everything back.
  if (watch_ && watch_->leaving()) std::exchange(watch_, nullptr)->leave();
  for (const ScoreAnswer& answer : transport_->collect()) {
    if (auto asked = asked_.find(answer.id); asked != asked_.end()) {
      const Reply reply = std::move(asked->second);
      // The entry is gone before the reply runs, so a reply may call ask() again.
      asked_.erase(asked);
      reply(answer);
      continue;
    }
    // An answer that matches neither an ask() nor the post in flight is dropped.
    if (!inFlight_ || inFlight_->first != answer.id) continue;
    const uint64_t key = inFlight_->second;
    // Cleared before the answer is handled, so the sendDue() below can start the next post in the
    // same step.
    inFlight_.reset();
    answered(answer, key);
  }
  sendDue();
}

void ScoreClient::sendDue() {
  if (inFlight_) return;
  const int64_t at = now();
  for (const QueuedPost& post : queue_.posts()) {
    // A post still waiting for its time does not hold up the ones behind it: with the first due in
    // 60 seconds and the second due now, the second goes.
    if (post.due > at) continue;
    ScoreRequest request;
    request.id = nextRequest_++;
    // Once the service has given a run number, the recording is not sent again; its verdict is
    // asked for instead.
    if (post.run) {
      request.method = "GET";
      request.path = "/api/runs/" + std::to_string(*post.run);
    } else {
      request.method = "POST";
      request.path = "/api/runs";
      request.body = post.post.dump();
    }
    // The key is kept and not a pointer, since posts may be added or trimmed before the answer
    // comes.
    inFlight_ = std::make_pair(request.id, post.key);
    transport_->send(request);
    return;
  }
}

void ScoreClient::answered(const ScoreAnswer& answer, uint64_t key) {
  QueuedPost* post = queue_.find(key);
  // The post may have been trimmed from the queue while its request was out.
  if (!post) return;
  // A body that is not JSON gives an empty verdict, and the status alone decides below.
  const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
  const std::string verdict = textOf(body, "verdict");
  if (answer.status == 200 && verdict == "accepted") return accepted(key, body);
  if ((answer.status == 200 || answer.status == 422) && verdict == "rejected")
    return refused(key, textOf(body, "reason"));
  if ((answer.status == 200 || answer.status == 202) && verdict == "pending") {
    // Taken, and being replayed: ask for the verdict in a while.
    post->run = numberOf(body, "run");
    // The service answered, so the count of failed tries, and with it the retry delay, starts
    // over.
    post->tries = 0;
    post->due = now() + kVerdictAsk;
    queue_.save();
    tell(key, kChecking);
    return;
  }
  // A post the service will never take, or a pending run it no longer knows.
  const bool never = answer.status == 400 || answer.status == 413 || answer.status == 422 ||
                     (answer.status == 404 && post->run);
  // A 404 to a post without a run number is not final and is tried again like a lost connection.
  if (never) return refused(key, textOf(body, "error"));
  retryLater(key, answer.status);
}

void ScoreClient::accepted(uint64_t key, const nlohmann::json& body) {
  const auto rank = numberOf(body, "rank");
  const auto today = numberOf(body, "today_rank");
  queue_.remove(key);
  // The day's rank is shown first, but only when the answer also names a daily; otherwise the
  // overall rank is, and with neither the line stays as it was.
  if (today && !textOf(body, "daily").empty())
    tell(key, "#" + std::to_string(*today) + " today");
  else if (rank)
    tell(key, "#" + std::to_string(*rank));
}

void ScoreClient::refused(uint64_t key, const std::string& why) {
  engine_.log().info("scores: a run was refused" + (why.empty() ? "" : ": " + why));
  queue_.remove(key);
  tell(key, "refused: " + (why.empty() ? std::string("the boards would not take it") : why));
}

void ScoreClient::retryLater(uint64_t key, int status) {
  // Used without a null check: the caller must have found the key in the queue, as answered() has.
  QueuedPost* post = queue_.find(key);
  ++post->tries;
  const int doublings = std::min(post->tries - 1, 16);
  // The first failure waits 10 seconds, the fourth 80, the seventh 640 cut to 600. Capping the
  // shift at 16 keeps the product far from overflow after many tries. A 429 raises the first three
  // waits to 60 and leaves longer ones alone.
  int64_t wait = std::min(kFirstRetry << doublings, kLastRetry);
  if (status == 429) wait = std::max(wait, kRateRetry);
  post->due = now() + wait;
  queue_.save();
  tell(key, status == 429 || status == 503 ? kBusy : kOffline);
}

void ScoreClient::tell(uint64_t key, const std::string& text) {
  // Older posts sent in the background do not change the line of the run just played.
  if (key == lastRun_) line_ = text;
}
