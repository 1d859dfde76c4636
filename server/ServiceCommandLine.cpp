/*
 * Turns the argument list into ServiceOptions through a table that maps each valued option to a
 * setter, which checks the text and stores the result. The environment is read first and the
 * arguments then go from left to right, so a later setting replaces an earlier one. Parsing stops
 * at the first bad argument with options partly filled, so they are fit for use only after parse
 * returns true.
 */
#include "server/ServiceCommandLine.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace scores {

namespace {

// The whole text must be one decimal number within the bounds: "12x", an empty text and a number
// too big for int are refused. `out` is written only on success, so a default survives a refusal.
bool whole(const std::string& text, int lowest, int highest, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
    return false;
  out = value;
  return true;
}

// "HOST:PORT", the host being a name, an IPv4 address or a bracketed IPv6 one.
bool address(const std::string& text, ServiceOptions& options) {
  // The last colon splits host from port, since an IPv6 host holds colons itself: "[::1]:8090"
  // splits at index 5 into "[::1]" and "8090", and the brackets then come off to leave "::1". Port
  // 0 passes.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string host = text.substr(0, colon);
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || !whole(text.substr(colon + 1), 0, 65535, options.port)) return false;
  options.host = host;
  return true;
}

}  // namespace

bool ServiceCommandLine::parse(const std::vector<std::string>& args, ServiceOptions& options,
                               std::string& error) {
  // An empty variable counts as unset and leaves the default file name in place.
  if (const char* database = std::getenv("KORVATH_SCORES_DATABASE"); database && *database)
    options.database = database;
  // Scratch integers for the setters whose option is stored as a double or as milliseconds.
  int rate = 0, waitMs = 0;
  using Setter = std::function<bool(const std::string&)>;
  const std::map<std::string, Setter> valued{
      {"--listen", [&](const std::string& v) { return address(v, options); }},
      {"--database", [&](const std::string& v) { return !(options.database = v).empty(); }},
      {"--web", [&](const std::string& v) { return !(options.web = v).empty(); }},
      {"--resources", [&](const std::string& v) { return !(options.resources = v).empty(); }},
      {"--workers", [&](const std::string& v) { return whole(v, 1, 256, options.workers); }},
      {"--threads", [&](const std::string& v) { return whole(v, 4, 1024, options.threads); }},
      {"--player-rate",
       [&](const std::string& v) {
         return whole(v, 1, 100000, rate) && ((options.playerPerMinute = rate), true);
       }},
      {"--address-rate",
       [&](const std::string& v) {
         return whole(v, 1, 100000, rate) && ((options.addressPerMinute = rate), true);
       }},
      {"--verdict-wait",
       [&](const std::string& v) {
         return whole(v, 0, 60000, waitMs) &&
                ((options.verdictWait = std::chrono::milliseconds(waitMs)), true);
       }},
      {"--replay-run", [&](const std::string& v) { return !(options.replayRun = v).empty(); }},
      {"--cpu-seconds",
       [&](const std::string& v) { return whole(v, 1, 3600, options.cpuSeconds); }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool joined = false;
    // Only the first '=' splits, so a value may hold more of them: "--web=a=b" gives the name
    // "--web" and the value "a=b".
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      joined = true;
    }
    // Flags take no value, so "--help=x" falls through to the table and fails as unknown. The loop
    // goes on after a flag, so a bad argument behind it is still reported.
    if (!joined && (name == "--help" || name == "-h")) {
      options.help = true;
      continue;
    }
    if (!joined && name == "--version") {
      options.version = true;
      continue;
    }
    const auto setter = valued.find(name);
    if (setter == valued.end()) {
      error = "unknown option \"" + name + "\" (try --help)";
      return false;
    }
    if (!joined) {
      if (i + 1 == args.size()) {
        error = name + " needs a value";
        return false;
      }
      // The next argument is taken as it stands, even one that starts with "--", and the index
      // moves past it.
      value = args[++i];
    }
    if (!setter->second(value)) {
      error = name + ": bad value \"" + value + "\"";
      return false;
    }
  }
  return true;
}

// The defaults in this text are written by hand, so a change to those in ServiceOptions must be
// repeated here.
std::string ServiceCommandLine::help() {
  return "Usage: korvath-scores [OPTION]...\n"
         "The Korvath Run score service: replays every posted run with the game's own rules\n"
         "and ranks only the runs it reproduces (docs/scores.md).\n"
         "\n"
         "  --listen ADDRESS:PORT   where to answer (default 127.0.0.1:8090)\n"
         "  --database FILE         the SQLite file, made on first start (default\n"
         "                          korvath-scores.sqlite)\n"
         "  --database postgresql://...  a PostgreSQL database, shared by every service\n"
         "                          process that names it (also KORVATH_SCORES_DATABASE)\n"
         "  --web FOLDER            also serve the web build in FOLDER (build/web)\n"
         "  --resources DIR         the game's resources (default: beside the program)\n"
         "  --workers N             replays at once (default: one less than the cores)\n"
         "  --threads N             request threads (default 64)\n"
         "  --player-rate N         posts a minute a player may make (default 6)\n"
         "  --address-rate N        posts a minute an address may make (default 60)\n"
         "  --verdict-wait MS       how long a post waits for its verdict (default 2000)\n"
         "  --replay-run FILE       replay one recording, print what it reached as JSON\n"
         "  --version, --help\n";
}

}  // namespace scores
