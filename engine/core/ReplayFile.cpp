/*
 * Turns a recorded run into text and back. recordable() tells whether an event has a written form;
 * headerText(), eventLine() and endLine() make the pieces, which belong in the text in that order.
 * parse() goes through the text once, line by line: header fields in any order among themselves,
 * then events whose steps do not go down, then the end line. The two tables of words serve both
 * writing and reading, so the directions cannot drift apart. The first bad line ends the parse,
 * and the half-filled result is dropped.
 */
#include "engine/core/ReplayFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/DecimalText.h"
#include "engine/core/KeyBindings.h"
#include "engine/core/PrintableText.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/StepLimit.h"

namespace engine {

namespace {

using Type = InputEvent::Type;

struct TypeName {
  Type type;
  std::string_view name;
};

// The row for None gives a type with an empty name: recordable() takes that as a refusal, and
// parseEvent() passes over the row. A new event type needs a row here, and the array's size
// raised, before it can be recorded.
constexpr std::array<TypeName, 11> kTypes{{
    {Type::TouchDown, "down"},
    {Type::TouchMove, "move"},
    {Type::TouchUp, "up"},
    {Type::TouchCancel, "cancel"},
    {Type::KeyDown, "key-down"},
    {Type::KeyUp, "key-up"},
    {Type::KeyChosen, "key-chosen"},
    {Type::Back, "back"},
    {Type::EnterBackground, "background"},
    {Type::EnterForeground, "foreground"},
    {Type::None, ""},
}};

struct KeyWord {
  Key key;
  std::string_view name;
};

constexpr std::array<KeyWord, 10> kKeys{{
    {Key::Space, "space"},
    {Key::Enter, "enter"},
    {Key::J, "j"},
    {Key::K, "k"},
    {Key::P, "p"},
    {Key::Escape, "escape"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Left, "left"},
    {Key::Right, "right"},
}};

std::string_view typeName(Type type) {
  for (const TypeName& t : kTypes)
    if (t.type == type) return t.name;
  return {};
}

// Empty for a key without a row in kKeys, which is how recordable() turns such keys away.
std::string_view keyName(Key key) {
  for (const KeyWord& k : kKeys)
    if (k.key == key) return k.name;
  return {};
}

// The types written with a touch id and a point. TouchCancel carries an id alone and is handled
// apart.
bool isTouch(Type type) {
  return type == Type::TouchDown || type == Type::TouchMove || type == Type::TouchUp;
}

// The float's exact value: as a double it has a shortest form that reads back to the same
// double, and so to the same float, on every standard library (17 digits at most).
std::string number(float v) {
  char text[32];
  // 0.1f becomes 0.10000000149011612. The longest form, with sign, point and exponent, stays well
  // under 32 characters.
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(v));
  return text;
}

// The line cut into words at single spaces.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  // Two spaces in a row give an empty word between them, but a single space at the end of the line
  // gives none: "end 5 " is two words.
  while (!line.empty()) {
    const size_t space = line.find(' ');
    out.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return out;
}

// The whole text must be one number in range: "12x", "+5", an empty text and an overflowing value
// all fail. A failed read may still have changed out ("12x" leaves 12), so use it only after true.
template <class T>
bool read(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool readCoordinate(std::string_view text, float& out) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = DecimalText::parse(text.data(), end, value);
  out = static_cast<float>(value);
  // The test is on the float, after narrowing, because that is the value kept. As in read(), out
  // is written even when the result is false.
  return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

bool readPoint(std::string_view x, std::string_view y, Vec2& out) {
  return readCoordinate(x, out.x) && readCoordinate(y, out.y);
}

bool withinRun(uint64_t step) {
  return step <= StepLimit::kMaxSteps;
}

// One event line ("<step> <what> ..."); false when it is not one.
bool parseEvent(const std::vector<std::string_view>& w, ReplayEvent& entry) {
  if (w.size() < 2 || !read(w[0], entry.step)) return false;
  InputEvent& e = entry.event;
  e = InputEvent{};
  // Recorded points are design coordinates already, so the event is marked as such.
  e.inDesign = true;
  // Without the test for an empty name, the empty second word of a line such as "5  10" would
  // match the row for None.
  for (const TypeName& t : kTypes)
    if (!t.name.empty() && t.name == w[1]) e.type = t.type;
  if (e.type == Type::None) return false;
  // "120 down 0 480 320" is touch 0 going down at (480, 320) in step 120: five words, no more and
  // no fewer.
  if (isTouch(e.type))
    return w.size() == 5 && read(w[2], e.touchId) && e.touchId >= 0 &&
           readPoint(w[3], w[4], e.point);
  if (e.type == Type::TouchCancel) return w.size() == 3 && read(w[2], e.touchId) && e.touchId >= 0;
  if (e.type == Type::KeyDown || e.type == Type::KeyUp) {
    if (w.size() != 3) return false;
    for (const KeyWord& k : kKeys)
      if (k.name == w[2]) e.key = k.key;
    return e.key != Key::Unknown;
  }
  if (e.type == Type::KeyChosen) {
    if (w.size() != 3 || !KeyBindings::validName(w[2])) return false;
    e.setKeyName(w[2]);
    return true;
  }
  // Back, background and foreground stand alone after the step; a further word makes the line
  // malformed.
  return w.size() == 2;
}

}  // namespace

// Ask this before eventLine(), which does no checking: an event refused here would be written with
// a name missing or invalid, and parse() would reject the whole file for that line.
bool ReplayFile::recordable(const InputEvent& event) {
  if (typeName(event.type).empty()) return false;
  if (event.type == Type::KeyDown || event.type == Type::KeyUp) return !keyName(event.key).empty();
  if (event.type == Type::KeyChosen) return KeyBindings::validName(event.keyName());
  return true;
}

// The strings go in as they are, without escaping. Version, screen and store must each be a single
// line that is not empty, or parse() refuses the header.
std::string ReplayFile::headerText() const {
  return std::string(kFirstLine) + "\nversion " + version + "\nseed " + std::to_string(seed) +
         "\nclock " + std::to_string(clock) + "\nscreen " + screen + "\nstore " + store + "\n";
}

std::string ReplayFile::eventLine(const ReplayEvent& entry) {
  const InputEvent& e = entry.event;
  std::string line = std::to_string(entry.step) + " " + std::string(typeName(e.type));
  if (isTouch(e.type))
    line += " " + std::to_string(e.touchId) + " " + number(e.point.x) + " " + number(e.point.y);
  else if (e.type == Type::TouchCancel)
    line += " " + std::to_string(e.touchId);
  else if (e.type == Type::KeyDown || e.type == Type::KeyUp)
    line += " " + std::string(keyName(e.key));
  else if (e.type == Type::KeyChosen)
    line += " " + e.keyName().str();
  return line + "\n";
}

std::string ReplayFile::endLine(uint64_t steps) {
  return "end " + std::to_string(steps) + "\n";
}

std::optional<ReplayFile> ReplayFile::parse(std::string_view text, std::string& error,
                                            std::string& warning) {
  if (text.size() > kMaxBytes) {
    error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
    return std::nullopt;
  }
  ReplayFile file;
  // Room for a line each, at once: growing a vector of millions doubles its memory meanwhile.
  file.events.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
  // Header fields seen so far, in the order version, seed, clock, screen, store.
  std::array<bool, 5> seen{};
  const auto header = [&seen] {
    for (bool s : seen)
      if (!s) return false;
    return true;
  };
  bool cut = false;
  if (!text.empty() && text.back() != '\n') {
    cut = true;
    // Drops the unfinished last line: "abc\nde" loses its last 2 characters. With no newline at
    // all, rfind() gives npos, npos + 1 wraps to 0, and the whole text goes.
    text.remove_suffix(text.size() - (text.rfind('\n') + 1));
  }
  size_t lineNumber = 0;
  const auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  const std::string tooLong =
      "more steps than ten hours of play (" + std::to_string(StepLimit::kMaxSteps) + ")";
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A newline is sure to be found, since the text was trimmed to end in one; otherwise npos + 1
    // would remove nothing and the loop would not end.
    text.remove_prefix(newline + 1);
    // Done ahead of the first-line comparison, which would fail on the stray CR.
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++lineNumber;
    if (lineNumber == 1) {
      if (line != kFirstLine)
        return fail("not a recorded run (it should start \"" + std::string(kFirstLine) + "\")");
      continue;
    }
    // Blank lines and comments still count in lineNumber, so errors name the line an editor shows.
    // They are also allowed after the end line, as this comes before that test.
    if (line.empty() || line.front() == '#') continue;
    if (file.endStep) return fail("a line after the end line");
    const std::vector<std::string_view> w = words(line);
    const std::string_view key = w.front();
    // Taken from the line and not from the words, because a version, a screen name or the JSON may
    // itself contain spaces.
    const std::string_view rest = line.size() > key.size() ? line.substr(key.size() + 1) : "";
    // Refuses a field given twice, and one that comes after the first event.
    const auto once = [&](size_t field) {
      if (seen[field] || !file.events.empty()) return false;
      return seen[field] = true;
    };
    bool ok = true;
    std::string why;  // what is wrong with a line that reads but cannot be played
    if (key == "version") {
      ok = once(0) && !rest.empty();
      file.version = rest;
    } else if (key == "seed") {
      ok = once(1) && read(rest, file.seed);
    } else if (key == "clock") {
      ok = once(2) && read(rest, file.clock);
      if (ok && (file.clock < 0 || file.clock > kMaxClock))
        why = "the clock lies outside 0 to " + std::to_string(kMaxClock) + " seconds";
    } else if (key == "screen") {
      ok = once(3) && !rest.empty();
      file.screen = rest;
    } else if (key == "store") {
      std::string unused;
      // Only whether the state parses matters here; its own message is dropped and the line is
      // reported as unreadable.
      ok = once(4) && SettingsStore::parseContents(rest, unused).has_value();
      file.store = rest;
    } else if (key == "end") {
      uint64_t steps = 0;
      // An end or event line counts only once all five header fields are in. The end may equal the
      // last event's step but not lie before it.
      ok = header() && w.size() == 2 && read(w[1], steps) &&
           (file.events.empty() || file.events.back().step <= steps);
      if (ok && !withinRun(steps)) why = tooLong;
      file.endStep = steps;
    } else {
      // Equal steps are fine, as one step can dispatch several events. Since steps do not go down,
      // the last event holds the highest one, which the end line and the warning rely on.
      ReplayEvent entry;
      ok = header() && parseEvent(w, entry) &&
           (file.events.empty() || file.events.back().step <= entry.step);
      if (ok && !withinRun(entry.step)) why = tooLong;
      file.events.push_back(entry);
    }
    const std::string quoted = "\"" + PrintableText::quoted(line) + "\"";
    if (!ok) return fail("cannot read " + quoted);
    if (!why.empty()) return fail(quoted + ": " + why);
  }
  if (lineNumber == 0) {
    error = "the file is empty";
    return std::nullopt;
  }
  if (!header()) {
    error = "the header ends early (it needs version, seed, clock, screen and store)";
    return std::nullopt;
  }
  if (!file.endStep) {
    // With a last event at step 41 the warning says 42; with no events it says 1.
    const uint64_t last = file.events.empty() ? 0 : file.events.back().step;
    warning = std::string(cut ? "the last line is cut off and " : "") +
              "there is no end line (the run was cut short); replaying up to step " +
              std::to_string(last + 1);
  }
  return file;
}

}  // namespace engine
