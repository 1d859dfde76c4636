#include "engine/core/JsonText.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads through the text only to learn why it is not JSON: the parser reports the first fault.
class FaultFinder : public nlohmann::json_sax<json> {
 public:
  std::string fault = "not valid JSON";

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Drop the library's "[json.exception.parse_error.101] " tag.
    const std::string what = e.what();
    const auto tag = what.find("] ");
    fault = "not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    return false;
  }
};

}  // namespace

std::optional<json> JsonText::parse(std::string_view text, std::string& error, int maxDepth) {
  bool tooDeep = false;
  json::parser_callback_t limit = nullptr;
  if (maxDepth != kAnyDepth) {
    // Once too deep, every further value is dropped, so nothing deep is ever built.
    limit = [&tooDeep, maxDepth](int depth, json::parse_event_t, json&) {
      tooDeep = tooDeep || depth > maxDepth;
      return !tooDeep;
    };
  }
  json parsed = json::parse(text.begin(), text.end(), limit, false);
  if (tooDeep) {
    error = "nests deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  if (!parsed.is_discarded()) return parsed;
  FaultFinder finder;
  json::sax_parse(text.begin(), text.end(), &finder);
  error = finder.fault;
  return std::nullopt;
}

}  // namespace engine
