/*
 * Cuts the text into lines and each line into a tag with its fields, then hands the records to one
 * FontBuilder in file order. The first line that cannot be split, or that the builder refuses,
 * ends the reading with the error already set.
 */
#include "engine/core/FontTextReader.h"

#include "engine/core/FontBuilder.h"

namespace engine {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string lineName(std::string_view tag) {
  return "\"" + std::string(tag) + "\" line";
}

// For `page id=0 file="a b.png"` the tag is `page` and the fields are id `0` and file `a b.png`. A
// quoted value runs to the next quote, with no escapes, and may hold blanks and equals signs. An
// empty line gives a record with an empty tag.
bool splitLine(std::string_view line, FontRecord& out, std::string& error) {
  size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < line.size() && isBlank(line[i])) ++i;
  };
  skipBlanks();
  const size_t tagStart = i;
  while (i < line.size() && !isBlank(line[i])) ++i;
  out.tag = line.substr(tagStart, i - tagStart);
  while (true) {
    skipBlanks();
    if (i >= line.size()) return true;
    const size_t keyStart = i;
    while (i < line.size() && !isBlank(line[i]) && line[i] != '=') ++i;
    const std::string_view key = line.substr(keyStart, i - keyStart);
    // A bare word (the rest of an unquoted face name with spaces): nothing we read.
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    std::string_view value;
    if (i < line.size() && line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = out.where + ": unterminated quoted value of \"" + std::string(key) + "\"";
        return false;
      }
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const size_t valueStart = i;
      while (i < line.size() && !isBlank(line[i])) ++i;
      value = line.substr(valueStart, i - valueStart);
    }
    out.add(std::string(key), std::string(value));
  }
}

}  // namespace

std::optional<BitmapFontData> FontTextReader::read(std::string_view text, std::string& error) {
  // Left in place, the UTF-8 byte order mark would become part of the first tag.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  FontBuilder builder(&lineName, error);
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    FontRecord record;
    record.where = "line " + std::to_string(number);
    if (!splitLine(line, record, error)) return std::nullopt;
    if (!builder.add(record)) return std::nullopt;
  }
  return builder.finish();
}

}  // namespace engine
