/*
 * Hands score requests to the page's script and reads the answers back as JSON text. Between the
 * length call and the text call the answers rest in Module.korvathTaken, so the two must run in
 * that order.
 */
#include "host/WebScoreTransport.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

// The page's side (web/korvath.js).
EM_JS(void, pageFetch, (double id, const char* method, const char* path, const char* body),
      { Module.korvathFetch(id, UTF8ToString(method), UTF8ToString(path), UTF8ToString(body)); });
// The answers are taken in two calls: their length, then their text into the game's memory.
EM_JS(int, pageAnswerBytes, (), {
  Module.korvathTaken = Module.korvathTakeAnswers();
  return lengthBytesUTF8(Module.korvathTaken);
});
EM_JS(void, pageTakeAnswers, (char* out, int size), {
  stringToUTF8(Module.korvathTaken, out, size);
  Module.korvathTaken = '';
});

void WebScoreTransport::send(const ScoreRequest& request) {
  // The id crosses as a double, which is exact up to 2 to the 53rd.
  pageFetch(static_cast<double>(request.id), request.method.c_str(), request.path.c_str(),
            request.body.c_str());
}

std::vector<ScoreAnswer> WebScoreTransport::collect() {
  const int bytes = pageAnswerBytes();
  if (bytes <= 0) return {};
  // Room for the terminator: 10 bytes of text need a size of 11, and the resize drops the extra
  // one.
  std::string text(static_cast<size_t>(bytes) + 1, '\0');
  pageTakeAnswers(text.data(), bytes + 1);
  text.resize(static_cast<size_t>(bytes));
  std::vector<ScoreAnswer> answers;
  // With exceptions off, malformed text parses to a discarded value, which fails the array test.
  const nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
  if (!all.is_array()) return answers;
  for (const nlohmann::json& one : all) {
    if (!one.is_object()) continue;
    ScoreAnswer answer;
    answer.id = one.value("id", uint64_t{0});
    answer.status = one.value("status", 0);
    answer.body = one.value("body", std::string());
    answers.push_back(std::move(answer));
  }
  return answers;
}
