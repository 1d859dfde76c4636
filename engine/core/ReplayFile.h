#pragma once
// A recorded run as a line-based text file (docs/replay.md): a header naming the build's
// version, the seed, the clock, the first screen and the saved state the run started from,
// then one line per input event with the step that dispatched it, then an end line with the
// steps run. Points are design coordinates written exactly, so that they read back bit for
// bit. A file from anyone may be handed to it: every header value is checked against its
// range, and a run longer than StepLimit or a file larger than kMaxBytes is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Backend.h"

namespace engine {

struct ReplayEvent {
  uint64_t step = 0;
  InputEvent event;  // its point in design coordinates
};

struct ReplayFile {
  static constexpr std::string_view kFirstLine = "korvath-replay 1";
  static constexpr size_t kMaxBytes = size_t{64} << 20;
  // The last second of the year 9999: the step clock counts on from here without overflow.
  static constexpr int64_t kMaxClock = 253402300799;

  std::string version;
  uint64_t seed = 0;
  int64_t clock = 0;         // wall-clock seconds at the first step
  std::string screen;        // the first screen's name
  std::string store = "{}";  // the saved state at the start, as one line of JSON
  std::vector<ReplayEvent> events;
  // The steps the run took; empty when the file was cut short (then `events` holds every
  // whole line before the cut).
  std::optional<uint64_t> endStep;

  // Whether the event can be written: touches, keys of the game, Back, background, foreground.
  static bool recordable(const InputEvent& event);
  // The header lines, each ending in a newline.
  std::string headerText() const;
  static std::string eventLine(const ReplayEvent& entry);
  static std::string endLine(uint64_t steps);

  // The file's text read back (lines may end in CR LF). On a malformed line, nothing, and
  // `error` names the line and what is wrong with it, quoting the line made printable. A file
  // cut short (a last line without its newline, no end line) is read up to its last whole
  // line, and `warning` says so.
  static std::optional<ReplayFile> parse(std::string_view text, std::string& error,
                                         std::string& warning);
};

}  // namespace engine
