/*
 * Turns the argument list into a HostOptions and writes the help text, both from the one table in
 * options(). parse() finds the table entry for each argument, takes its value and lets the entry's
 * apply function check and store it; clash() then judges the options as a set. An option added to
 * the table is parsed and listed in the help with no further code, but a rule about its use with
 * others belongs in clash().
 */
#include "host/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>

#include "app/ScreenDirectory.h"
#include "engine/core/StepLimit.h"

namespace {

// Beyond this a frame costs seconds and the offscreen image a gigabyte; it is also the texture
// limit of many renderers.
constexpr int kMaxWindowSide = 8192;

// Accepts the text only if all of it is one number that fits T: "12x", " 7", "+7" and an empty
// text fail, as does "-1" for an unsigned T. After "12x" `out` already holds 12, so callers must
// not use it when this returns false.
template <class T>
bool number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. The options are written only once both sides have passed.
bool windowSize(const std::string& text, HostOptions& options) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
  options.windowWidth = w;
  options.windowHeight = h;
  return true;
}

// http:// or https://, a host, perhaps a port, and nothing a shell or a header could take
// for something else.
bool serviceAddress(const std::string& text) {
  const size_t scheme = text.find("://");
  if (scheme == std::string::npos) return false;
  const std::string name = text.substr(0, scheme);
  if (name != "http" && name != "https") return false;
  std::string rest = text.substr(scheme + 3);
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
  // The brackets and colons admit an IPv6 host such as "[::1]:8080". The cast is needed because
  // isalnum is undefined for a negative char other than EOF.
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
           c == '[' || c == ']';
  });
}

std::string screenList() {
  std::string list;
  for (const std::string& name : ScreenDirectory::names())
    list += (list.empty() ? "" : ", ") + name;
  return list;
}

// One row of the option table. `value` does two jobs: it is the placeholder shown in the help and
// in the "needs a value" error, and its being set is what makes parse() expect a value.
struct Option {
  const char* name;
  const char* value;  // nullptr: a switch without a value
  const char* what;
  // Applies the value; false when it is not a valid value.
  std::function<bool(const std::string&, HostOptions&)> apply;
};

// Short spellings of long options.
constexpr std::array<std::pair<const char*, const char*>, 1> kShortNames{{{"-h", "--help"}}};

// Built on the first call and kept until the program ends, so the pointers find() returns stay
// valid. The order here is the order in the help. A switch returns its own assignment, which is
// true; a path option stores its text and returns whether it is non-empty, so "--data-dir=" is a
// bad value.
const std::vector<Option>& options() {
  static const std::vector<Option> kOptions{{
      {"--help", nullptr, "print this help and exit",
       [](const std::string&, HostOptions& o) { return o.help = true; }},
      {"--version", nullptr, "print the version and exit",
       [](const std::string&, HostOptions& o) { return o.version = true; }},
      {"--window", "WxH", "window size in points, at most 8192 a side (default 960x640)",
       windowSize},
      {"--fullscreen", nullptr, "start in fullscreen (F11 or Alt+Enter toggles)",
       [](const std::string&, HostOptions& o) { return o.fullscreen = true; }},
      {"--data-dir", "DIR", "folder of the saved settings (default: the user's data folder)",
       [](const std::string& v, HostOptions& o) { return !(o.dataDir = v).empty(); }},
      {"--seed", "N", "seed of the random source (default: from the clock)",
       [](const std::string& v, HostOptions& o) {
         // The option is an optional, so the number is read into a plain integer first and a bad
         // text leaves the seed unset.
         uint64_t seed = 0;
         if (!number(v, seed)) return false;
         o.seed = seed;
         return true;
       }},
      {"--stats", nullptr, "show the statistics overlay",
       [](const std::string&, HostOptions& o) { return o.stats = true; }},
      {"--mute", nullptr, "play no sound at all",
       [](const std::string&, HostOptions& o) { return o.mute = true; }},
      {"--start", "SCREEN", "open this screen first (development, screenshots)",
       [](const std::string& v, HostOptions& o) {
         o.startScreen = v;
         return ScreenDirectory::has(v);
       }},
      {"--frames", "N", "quit after N frames, at most 2160000 (ten hours of play)",
       [](const std::string& v, HostOptions& o) {
         // Zero is the field's default and means no limit, so it is refused as an explicit count.
         return number(v, o.frames) && o.frames > 0 && o.frames <= engine::StepLimit::kMaxSteps;
       }},
      {"--headless", nullptr, "draw offscreen, with no window, display or sound device",
       [](const std::string&, HostOptions& o) { return o.headless = true; }},
      {"--screenshot", "FILE", "write the last frame as a PNG when the game ends",
       [](const std::string& v, HostOptions& o) { return !(o.screenshot = v).empty(); }},
      {"--resources", "DIR", "folder of the game's assets",
       [](const std::string& v, HostOptions& o) { return !(o.resourceDir = v).empty(); }},
      {"--debug", nullptr, "show debug lines in the log",
       [](const std::string&, HostOptions& o) { return o.debugLog = true; }},
      {"--record", "FILE", "record the input to FILE as the game goes (docs/replay.md)",
       [](const std::string& v, HostOptions& o) { return !(o.record = v).empty(); }},
      {"--replay", "FILE", "play a recorded run again; live input is ignored, Escape quits",
       [](const std::string& v, HostOptions& o) { return !(o.replay = v).empty(); }},
      {"--summary", "FILE", "write the steps and every finished run as JSON when the game ends",
       [](const std::string& v, HostOptions& o) { return !(o.summary = v).empty(); }},
      {"--autoplay", nullptr, "the game plays itself, run after run, through the real buttons",
       [](const std::string&, HostOptions& o) { return o.autoplay = true; }},
      {"--no-draw", nullptr, "with --headless: step as fast as possible, draw only the screenshot",
       [](const std::string&, HostOptions& o) { return o.noDraw = true; }},
      {"--scores", "URL", "send every run to the score service at URL (http://HOST:PORT)",
       [](const std::string& v, HostOptions& o) {
         o.scores = v;
         return serviceAddress(v);
       }},
      {"--no-rumble", nullptr, "never shake the game pad",
       [](const std::string&, HostOptions& o) {
         o.rumble = false;
         return true;
       }},
  }};
  return kOptions;
}

// Options that cannot go together; empty when the set is sound.
std::string clash(const HostOptions& o) {
  // The first rule broken is the one reported, so a set with several clashes shows them one at a
  // time.
  if (o.noDraw && !o.headless) return "--no-draw needs --headless";
  if (!o.scores.empty() && (o.autoplay || !o.replay.empty()))
    return "self-played and replayed runs are never sent (no --scores with --autoplay or "
           "--replay)";
  // The rules from here on concern replays alone.
  if (o.replay.empty()) return {};
  if (o.autoplay) return "--replay and --autoplay cannot go together";
  if (!o.record.empty()) return "--replay and --record cannot go together";
  // The seed is tested for being given, not for its value, so --seed=0 clashes as well.
  if (o.seed || !o.startScreen.empty() || !o.dataDir.empty())
    return "--replay takes the seed, first screen and saved state from the recording "
           "(no --seed, --start or --data-dir)";
  return {};
}

// Translates a short spelling to its long one, then looks for an exact match, so an abbreviation
// such as "--win" is not found. Returns nullptr for an unknown name.
const Option* find(const std::string& name) {
  std::string full = name;
  for (const auto& [shortName, longName] : kShortNames)
    if (name == shortName) full = longName;
  for (const Option& candidate : options())
    if (full == candidate.name) return &candidate;
  return nullptr;
}

// The reverse of the lookup in find(), for the help text. One side is made a std::string because
// comparing two const char* would compare addresses, not letters.
const char* shortNameOf(const Option& option) {
  for (const auto& [shortName, longName] : kShortNames)
    if (std::string(option.name) == longName) return shortName;
  return nullptr;
}

constexpr const char* kControls =
    "controls:\n"
    "  start a run          tap or click, or the fly, shoot, staff or arrow keys and buttons\n"
    "  fly (hold)           Space, pad south button (A / cross)\n"
    "  shoot                J or Enter, pad west button (X / square) or right trigger\n"
    "  staff skill          K, pad north button (Y / triangle)\n"
    "  pause                P, pad Start; leaving the window pauses a running run too\n"
    "  back                 Escape, pad east button (B / circle) or Back\n"
    "  menus                arrow keys, pad d-pad or left stick; Enter, Space or the pad\n"
    "                       south button presses the ringed item\n"
    "  fullscreen           F11 or Alt+Enter\n"
    "  your own keys        the options screen (OPTIONS on the home screen) changes the fly,\n"
    "                       shoot, staff and pause keys; its RESET puts them back\n";

constexpr const char* kSettings =
    "settings: settings.json in $XDG_DATA_HOME/Korvath/Korvath Run/ (by default\n"
    "  ~/.local/share/Korvath/Korvath Run/), or in the folder given by --data-dir;\n"
    "  one copy of the game uses a folder at a time\n";

}  // namespace

bool CommandLine::parse(const std::vector<std::string>& args, HostOptions& out,
                        std::string& error) {
  // Options are applied to this local copy, since some apply functions store a value before they
  // reject it; the caller's `out` stays untouched unless everything passes.
  HostOptions parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only an argument that begins with "--" is split, at its first '=': "--data-dir=a=b" has the
    // value "a=b". Otherwise npos makes the name below the whole argument, so "-h=1" is an unknown
    // option.
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const Option* option = find(name);
    if (!option) {
      error = "unknown option " + name + " (try --help)";
      return false;
    }
    std::string value;
    if (equals != std::string::npos) {
      if (!option->value) {
        error = name + " takes no value";
        return false;
      }
      value = arg.substr(equals + 1);
    } else if (option->value) {
      if (i + 1 == args.size()) {
        error = name + " needs a value " + option->value;
        return false;
      }
      // The next argument is taken whatever it looks like: "--record --mute" records to a file
      // named "--mute". Moving i past it keeps the loop from reading it again as an option.
      value = args[++i];
    }
    // A repeated option is simply applied again, so "--seed 1 --seed 2" leaves 2. --help only sets
    // its flag, and a bad argument after it still makes the parse fail.
    if (!option->apply(value, parsed)) {
      error = name + ": bad value \"" + value + "\"";
      if (std::string(option->name) == "--start") error += " (screens: " + screenList() + ")";
      if (std::string(option->name) == "--frames")
        error += " (1 to " + std::to_string(engine::StepLimit::kMaxSteps) + ": ten hours of play)";
      return false;
    }
  }
  // This needs the complete set, as the order of options does not matter: --no-draw may come
  // before --headless. On success it also leaves `error` empty.
  error = clash(parsed);
  if (!error.empty()) return false;
  out = parsed;
  return true;
}

std::string CommandLine::help() {
  std::string text = "usage: korvath-run [options]\n";
  for (const Option& option : options()) {
    std::string left = "  ";
    if (const char* shortName = shortNameOf(option)) left += std::string(shortName) + ", ";
    left += option.name;
    if (option.value) left += std::string(" ") + option.value;
    // Pads the left column to 22 characters: "  --seed N" has 10 and gets 12 spaces. An entry of
    // 22 or more still gets one space, so it never runs into its description.
    left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
    text += left + option.what + "\n";
  }
  text += "  an option's value may also be joined to it: --seed=7\n";
  text += "screens for --start: " + screenList() + "\n";
  text += kControls;
  text += kSettings;
  return text;
}
