/*
 * Turns the body of a posted run into an HTTP status and a JSON answer. A post passes its checks
 * in a fixed order: address limit, JSON shape, player, player limit, name, recording. A malformed
 * post answers 400, one over a limit 429, and one whose content is refused 422. What passes is
 * stored first and the worker pool woken after, then the request either waits for the verdict or
 * answers 202 with the run's number. The same wording of verdicts serves a later lookup by that
 * number.
 */
#include "server/RunIntake.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "server/BoardName.h"
#include "server/DailyRun.h"
#include "server/RecordingCheck.h"
#include "server/RecordingHash.h"

namespace scores {

namespace {

constexpr size_t kMostPlayer = 64;
constexpr size_t kMostName = 16;

Answer error(int status, const std::string& text) {
  return {status, {{"error", text}}};
}

// A player is a token the game makes up: letters, digits, '-' and '_'.
bool playerId(const std::string& id) {
  // The cast matters: isalnum is undefined for a negative char, which a byte above 0x7f can be.
  return !id.empty() && id.size() <= kMostPlayer && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

// 1 to 16 printable characters, not all of them blank.
bool playerName(const std::string& name) {
  // Bytes above 0x7e fail whether char is signed (negative, below 0x20) or unsigned, so a name is
  // plain ASCII and its size in bytes is its length.
  const auto printable = [](char c) { return c >= 0x20 && c <= 0x7e; };
  return !name.empty() && name.size() <= kMostName &&
         std::all_of(name.begin(), name.end(), printable) &&
         name.find_first_not_of(' ') != std::string::npos;
}

bool wholeField(const nlohmann::json& object, const char* key, int64_t lowest, int64_t highest) {
  // The presence test must come first, because operator[] on a const object is undefined for a
  // missing key. A number such as 3.0 is not an integer here and fails.
  if (!object.contains(key) || !object[key].is_number_integer()) return false;
  const int64_t value = object[key].get<int64_t>();
  return value >= lowest && value <= highest;
}

bool textField(const nlohmann::json& object, const char* key) {
  return object.contains(key) && object[key].is_string();
}

}  // namespace

RunIntake::RunIntake(RunStore& store, VerifierPool& pool, ServiceClock& clock, Settings settings)
    : store_(store),
      pool_(pool),
      clock_(clock),
      boards_(store),
      settings_(settings),
      players_(settings.playerPerMinute, settings.playerBurst),
      addresses_(settings.addressPerMinute, settings.addressBurst) {}

Answer RunIntake::refuse(const std::string& reason) const {
  return {422, {{"verdict", "rejected"}, {"reason", reason}}};
}

// Compares whole day numbers: with today at 20000, a recording of day 20000 or 19999 counts, and
// one of 19998 or 20001 does not. An empty result does not refuse the run; it is merely queued
// without a day.
std::string RunIntake::dailyDay(const engine::ReplayFile& file, int stage) const {
  const DailyRun daily = DailyRun::at(file.clock);
  const int64_t today = DailyRun::dayOf(clock_.now());
  if (daily.day != today && daily.day != today - 1) return {};
  if (file.seed != daily.seed || stage != daily.stage) return {};
  return daily.date;
}

Answer RunIntake::post(const std::string& body, const std::string& address) {
  const int64_t now = clock_.now();
  // Charged before the body is parsed, so malformed posts use up the address's allowance too.
  if (!addresses_.allow(address, now)) return error(429, "too many posts from this address");
  // With exceptions turned off, bad JSON gives a discarded value, which is no object and so ends
  // in the 400 below.
  const auto post = nlohmann::json::parse(body, nullptr, false);
  // Caps score and coins at 2147483647 so that the get<int>() calls further down cannot narrow
  // them.
  constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  if (!post.is_object() || !textField(post, "player") || !textField(post, "name") ||
      !textField(post, "recording") || !post.contains("claim") || !post["claim"].is_object() ||
      !wholeField(post["claim"], "stage", 1, 3) || !wholeField(post["claim"], "score", 0, kMost) ||
      !wholeField(post["claim"], "coins", 0, kMost))
    return error(400,
                 "a post is a JSON object with player, name, recording and claim {stage 1 to 3,"
                 " score, coins}");
  PostedRun run;
  run.player = post["player"].get<std::string>();
  if (!playerId(run.player)) return error(400, "the player is 1 to 64 letters, digits, '-' or '_'");
  // Comes after playerId() so that the limiter is keyed only by well-formed ids of at most 64
  // characters.
  if (!players_.allow(run.player, now)) return error(429, "too many posts from this player");
  run.name = post["name"].get<std::string>();
  if (!playerName(run.name)) return refuse("the name must be 1 to 16 printable characters");
  run.stage = post["claim"]["stage"].get<int>();
  run.score = post["claim"]["score"].get<int>();
  run.coins = post["claim"]["coins"].get<int>();
  run.recording = post["recording"].get<std::string>();

  std::string reason;
  const auto file = RecordingCheck::read(run.recording, run.stage, reason);
  if (!file) return refuse(reason);
  // Taken from the parsed file, not the posted text; enqueue() finds duplicates by this hash.
  run.hash = RecordingHash::of(*file);
  run.daily = dailyDay(*file, run.stage);
  run.postedAt = now;
  const auto id = store_.enqueue(run);
  if (!id) return refuse("the recording was already posted");
  pool_.wake();
  // When the pool does not expect to finish in time, the request thread is freed at once with a
  // pending answer. A wait that runs out ends the same way.
  if (pool_.likelyWithin(settings_.verdictWait)) {
    if (const auto status = pool_.await(*id, settings_.verdictWait)) {
      const int code = status->state == RunState::Accepted ? 200 : 422;
      return {code, verdict(*id, *status)};
    }
  }
  // A default RunStatus is Pending, so this answers with the run's number for the client to ask
  // again.
  return {202, verdict(*id, RunStatus{})};
}

nlohmann::json RunIntake::verdict(int64_t run, const RunStatus& status) {
  switch (status.state) {
    case RunState::Pending:
      return {{"verdict", "pending"}, {"run", run}};
    case RunState::Rejected:
      return {{"verdict", "rejected"}, {"run", run}, {"reason", status.reason}};
    case RunState::Accepted:
      break;
  }
  // Both optional fields start as null, so an accepted answer has the same keys for each run.
  // Ranks are counted when asked, so a later call may give others.
  nlohmann::json answer{
      {"verdict", "accepted"},
      {"run", run},
      {"assisted", status.assisted},
      {"rank", boards_.rankOf(BoardName::allTime(status.stage, status.assisted), status.score)},
      {"today_rank", nullptr},
      {"daily", nullptr}};
  if (!status.daily.empty()) {
    answer["daily"] = status.daily;
    // A run of yesterday's daily keeps its date in the answer but leaves today_rank null.
    if (status.daily == DailyRun::at(clock_.now()).date)
      answer["today_rank"] = boards_.rankOf(
          BoardName::daily(status.daily, status.stage, status.assisted), status.score);
  }
  return answer;
}

}  // namespace scores
