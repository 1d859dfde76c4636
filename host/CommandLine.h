#pragma once
// The desktop program's options, parsed from its arguments.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HostOptions {
  bool help = false;
  bool version = false;
  int windowWidth = 960;  // points
  int windowHeight = 640;
  bool fullscreen = false;
  std::string dataDir;  // empty: the user's data folder
  std::optional<uint64_t> seed;
  bool stats = false;
  bool mute = false;
  std::string startScreen;  // empty: the default first screen
  uint64_t frames = 0;      // 0: run until closed
  bool headless = false;
  std::string screenshot;   // PNG of the last frame, written when the loop ends
  std::string resourceDir;  // empty: looked for beside the program (see HostShell)
  bool debugLog = false;
  std::string record;   // the file the input is recorded to
  std::string replay;   // the recorded run to play again
  std::string summary;  // the JSON summary written at exit
  bool autoplay = false;
  bool noDraw = false;
  bool rumble = true;
  std::string scores;  // the score service's address; empty: no run is sent
};

class CommandLine {
 public:
  // The exit code of a bad command line.
  static constexpr int kUsageError = 2;

  // Fills `options` from the arguments (without the program name); on a bad argument returns
  // false with a one-line `error`. An option's value follows it ("--seed 7") or is joined to
  // it with '=' ("--seed=7"); -h is --help.
  static bool parse(const std::vector<std::string>& args, HostOptions& options, std::string& error);
  // The --help text: one line per option, the controls, and where the settings are kept.
  static std::string help();
};
