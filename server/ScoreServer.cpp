/*
 * Maps HTTP requests to the intake, the store, the boards and the web folder. The constructor
 * registers the routes; after that the order is bind(), then run(), which blocks until stop() is
 * called from another thread. The mutex guards the two flags that settle which of run() and stop()
 * came first. Board requests first go through a shared step that turns stage, period and assisted
 * into a board name or answers the error itself. Handlers run on several threads at once, so what
 * they share must bear that.
 */
#include "server/ScoreServer.h"

#include <httplib.h>

#include <fstream>
#include <thread>

#include "server/BoardName.h"
#include "server/DailyRun.h"

namespace scores {

namespace {

constexpr int kMostEntries = 100;
constexpr int kDefaultEntries = 10;
constexpr int kAroundEach = 5;

void send(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  // Verdicts and ranks change between requests, so a cache must not answer with an old one.
  response.set_header("Cache-Control", "no-store");
  // A reason may quote a posted recording, which need not be UTF-8.
  response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       "application/json");
}

void sendError(httplib::Response& response, int status, const std::string& text) {
  send(response, status, {{"error", text}});
}

// A handler whose database fails answers 503; the log keeps what happened.
httplib::Server::Handler guarded(ServiceLog& log, httplib::Server::Handler handler) {
  // The log is held by reference and must outlive the server; the handler is copied into the
  // wrapper. Any std::exception ends here, and its text goes to the log but not to the client.
  return [&log, handler](const httplib::Request& request, httplib::Response& response) {
    try {
      handler(request, response);
    } catch (const std::exception& e) {
      log.error(request.method + " " + request.path + ": " + e.what());
      sendError(response, 503, "the scores cannot be reached just now; try again later");
    }
  };
}

std::optional<int64_t> number(const std::string& text) {
  // Eighteen digits are at most 999999999999999999, which fits in int64_t, so stoll below cannot
  // overflow. A longer number counts as no number rather than throwing, and callers answer it as
  // not found or out of range.
  if (text.empty() || text.size() > 18) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoll(text);
}

// The assisted boards (runs played below full speed) are asked for with assisted=1.
bool assistedAsked(const httplib::Request& request) {
  return request.get_param_value("assisted") == "1";
}

// What a board's answer starts with: the board it is, as the request named it.
nlohmann::json boardHead(const httplib::Request& request) {
  // Relies on boardOf() having accepted the stage: stoi would throw on a number too large for an
  // int.
  return {{"stage", std::stoi(request.matches[1])},
          {"period", request.has_param("period") ? request.get_param_value("period") : "all"},
          {"assisted", assistedAsked(request)}};
}

}  // namespace

// web_ is declared before settings_, so it reads the folder before the settings are moved away.
// Swapping the two members would hand it a moved-from string.
ScoreServer::ScoreServer(RunStore& store, RunIntake& intake, ServiceClock& clock, ServiceLog& log,
                         Settings settings)
    : store_(store),
      intake_(intake),
      clock_(clock),
      log_(log),
      boards_(store),
      web_(settings.webFolder),
      settings_(std::move(settings)),
      http_(std::make_unique<httplib::Server>()) {
  const int threads = settings_.threads;
  // The library calls this when it starts to listen and takes ownership of the pool. The count is
  // captured by value, so the lambda needs nothing of this object.
  http_->new_task_queue = [threads] {
    return new httplib::ThreadPool(static_cast<size_t>(threads));
  };
  // A larger body is turned down by the library with 413 before the posting handler runs; the
  // error handler in routes() words it.
  http_->set_payload_max_length(settings_.mostBody);
  routes();
}

ScoreServer::~ScoreServer() {
  stop();
}

// The two library calls differ: one returns the port it took or -1, the other only whether it
// worked. Both are brought to a port or -1 here.
int ScoreServer::bind(const std::string& host, int port) {
  if (port == 0) return http_->bind_to_any_port(host);
  return http_->bind_to_port(host, port) ? port : -1;
}

void ScoreServer::run() {
  {
    std::lock_guard lock(mutex_);
    // A stop() that came first has already returned without touching the library, so the loop must
    // not begin at all.
    if (stopping_) return;
    // Set under the same lock that stop() reads it with: either stop() sees it and waits for the
    // loop, or this thread sees stopping_ and leaves.
    serving_ = true;
  }
  http_->listen_after_bind();
  // Reached when the loop has ended, or when it failed to start. Without it a stop() in that
  // second case would wait forever for is_running().
  listened_ = true;
}

// May be called more than once, as the destructor calls it again. Once the loop has ended,
// listened_ lets a repeated call pass the wait.
void ScoreServer::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (!serving_) return;
  }
  // The library's stop does nothing before its loop runs: a stop that comes right after the
  // start waits for the loop to be there.
  while (!http_->is_running() && !listened_) std::this_thread::yield();
  http_->stop();
}

// The library takes the first pattern that matches, in the order registered here. The specific API
// routes must come before the catch-all for /api/, and that one before the web files, or an
// unknown API address would be looked up as a file.
void ScoreServer::routes() {
  http_->Post("/api/runs", guarded(log_, [this](const auto& request, auto& response) {
                const Answer answer = intake_.post(request.body, request.remote_addr);
                send(response, answer.status, answer.body);
              }));
  http_->Get(R"(/api/runs/(\d+))", guarded(log_, [this](const auto& request, auto& response) {
               const auto run = number(request.matches[1]);
               // A number too long to read is treated like one that is not stored: both answer
               // 404.
               const auto status = run ? store_.status(*run) : std::nullopt;
               if (!status) return sendError(response, 404, "no such run");
               send(response, 200, intake_.verdict(*run, *status));
             }));
  http_->Get(R"(/api/runs/(\d+)/recording)",
             guarded(log_, [this](const auto& request, auto& response) {
               const auto run = number(request.matches[1]);
               const auto text = run ? store_.recording(*run) : std::nullopt;
               if (!text) return sendError(response, 404, "no accepted run with that number");
               response.set_content(*text, "text/plain; charset=utf-8");
             }));
  http_->Get(R"(/api/boards/(\d+))", guarded(log_, [this](const auto& request, auto& response) {
               board(request, response);
             }));
  http_->Get(
      R"(/api/boards/(\d+)/around/([^/]+))",
      guarded(log_, [this](const auto& request, auto& response) { around(request, response); }));
  // Not wrapped by guarded(), as the daily run is worked out from the clock without the store.
  http_->Get("/api/daily", [this](const auto&, auto& response) {
    send(response, 200, DailyRun::at(clock_.now()).json());
  });
  http_->Get(R"(/api/.*)",
             [](const auto&, auto& response) { sendError(response, 404, "no such address"); });
  http_->Get(R"(/.*)", [this](const auto& request, auto& response) { webFile(request, response); });
  // What the library answers on its own (a body too large, an unknown method) in the API's
  // words.
  http_->set_error_handler([](const auto&, auto& response) {
    // The library also calls this for error statuses set by the handlers above; a body already
    // there is theirs and stays.
    if (!response.body.empty()) return;
    // The text names the limit in words, so it has to change together with mostBody, whose 1 << 20
    // is 1048576 bytes.
    const char* text =
        response.status == 413 ? "the post is larger than 1 MiB" : "cannot serve that";
    sendError(response, response.status, text);
  });
}

// An empty result means the error has already been written to the response, so the caller must
// return without sending anything more.
std::string ScoreServer::boardOf(const httplib::Request& request,
                                 httplib::Response& response) const {
  const auto stage = number(request.matches[1]);
  if (!stage || *stage < 1 || *stage > 3) {
    sendError(response, 404, "the stages are 1, 2 and 3");
    return {};
  }
  // Absent, 0 and 1 are accepted. Any other value, such as "true", is refused rather than read as
  // 0.
  if (request.has_param("assisted") && request.get_param_value("assisted") != "0" &&
      !assistedAsked(request)) {
    sendError(response, 400, "assisted is 0 or 1");
    return {};
  }
  const bool assisted = assistedAsked(request);
  const std::string period =
      request.has_param("period") ? request.get_param_value("period") : "all";
  if (period == "all") return BoardName::allTime(static_cast<int>(*stage), assisted);
  if (period == "today")
    return BoardName::daily(DailyRun::at(clock_.now()).date, static_cast<int>(*stage), assisted);
  sendError(response, 400, "the period is all or today");
  return {};
}

void ScoreServer::board(const httplib::Request& request, httplib::Response& response) {
  const std::string board = boardOf(request, response);
  if (board.empty()) return;
  // The limit is checked before the store is asked: none given means 10 entries, 100 is the most,
  // and 0 or 101 answers 400.
  int limit = kDefaultEntries;
  if (request.has_param("limit")) {
    const auto asked = number(request.get_param_value("limit"));
    if (!asked || *asked < 1 || *asked > kMostEntries)
      return sendError(response, 400, "the limit is 1 to 100");
    limit = static_cast<int>(*asked);
  }
  nlohmann::json answer = boardHead(request);
  answer["entries"] = Boards::json(boards_.top(board, limit));
  send(response, 200, answer);
}

void ScoreServer::around(const httplib::Request& request, httplib::Response& response) {
  const std::string board = boardOf(request, response);
  if (board.empty()) return;
  // The second group of the route is the player; nothing comes back when that player has no entry
  // on the board.
  const auto found = boards_.around(board, request.matches[2], kAroundEach);
  if (!found) return sendError(response, 404, "that player has no run on this board");
  nlohmann::json answer = boardHead(request);
  answer["rank"] = found->rank;
  answer["run"] = found->run;
  answer["entries"] = Boards::json(found->entries);
  send(response, 200, answer);
}

void ScoreServer::webFile(const httplib::Request& request, httplib::Response& response) {
  const auto file = web_.find(request.path, request.get_header_value("Accept-Encoding"));
  if (!file) return sendError(response, 404, "not found");
  // Shared because the provider below is kept in a copyable std::function and reads the file after
  // this method has returned.
  auto stream = std::make_shared<std::ifstream>(file->path, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(file->path, ec);
  // Checked before any header of the file is set, so a failure still goes out as a plain JSON 404.
  if (!*stream || ec) return sendError(response, 404, "not found");
  response.set_header("Cache-Control", "no-cache");
  // The same path can answer with different bytes depending on the encodings a browser accepts, so
  // caches must keep them apart.
  response.set_header("Vary", "Accept-Encoding");
  // The page learns from its files that its runs have a service on its origin to go to
  // (web/korvath.js), without asking for anything a plain web server would not have.
  response.set_header(kServiceHeader, "1");
  if (!file->encoding.empty()) response.set_header("Content-Encoding", file->encoding);
  // Streamed as it is on disk: a precompressed file goes out as it was packed.
  response.set_content_provider(
      size, file->contentType, [stream](size_t offset, size_t length, httplib::DataSink& sink) {
        // Each call sends at most 65536 bytes and the library asks again from the new offset: a
        // 150000-byte file goes out as 65536, 65536 and 18928.
        char buffer[1 << 16];
        stream->seekg(static_cast<std::streamoff>(offset));
        stream->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
        const auto got = stream->gcount();
        // Reading nothing means the file failed or shrank after its size was announced; false
        // breaks off the response.
        if (got <= 0) return false;
        sink.write(buffer, static_cast<size_t>(got));
        return true;
      });
}

}  // namespace scores
