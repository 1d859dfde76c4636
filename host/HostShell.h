#pragma once
// The desktop stand-in for the phone's host shell: reads the command line, makes the drawing
// surface (a window, or offscreen) and the audio player, calls the library's load and start
// hooks, runs the engine's loop and, on the way out, writes the screenshot and flushes the
// settings store.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Audio.h"

struct HostOptions;
namespace engine {
class Engine;
}

class HostShell {
 public:
  // Runs the game; returns the process exit code (CommandLine::kUsageError for a bad
  // command line). `started`, when given, is called once the game has started and before its
  // loop runs (a program built around the game watches it from there).
  static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::function<void(engine::Engine&)>& started = {});
  // The sound card's player; a silent one, which keeps nothing, with --mute, headless, or when
  // there is no device (then `error` says why).
  static std::unique_ptr<engine::Audio> player(const HostOptions& options,
                                               const std::string& resources, std::string& error);
};
