// tools/sheets/import: sprite-sheet exports -> a sprite document and its atlas pictures.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SheetImporter.h"

namespace {

// The raw string is printed exactly as laid out here, so its line breaks and indentation are what
// the user sees. The text may hold quotes and parentheses, but a closing parenthesis directly
// followed by a double quote would end the literal early.
constexpr const char* kHelp =
    R"(Usage: import [--fps N] -o OUT.pshs SHEET.json [SHEET.json ...]

Turns sprite-sheet exports into one of the game's sprite documents (OUT.pshs) and an atlas
picture per input beside it (OUT.png, or OUT-<sheet>.png for several inputs).

Reads the JSON that TexturePacker writes (JSON Hash or JSON Array) and that Aseprite writes
(--format json-hash or json-array, with --list-tags), each with its atlas picture ("image"
in "meta", beside the JSON). Every input becomes the sheet named by its file name, and every
frame a sprite of that sheet under its name in the file.

  Frames are stored whole, as the tool shows them: trimmed margins are put back and rotated
  frames are turned upright. A frame's pivot (TexturePacker, from the top-left) becomes its
  anchor; without one the anchor is the centre. Repeated frames share their pixels.
  Aseprite tags become animations: frame durations (ms) become seconds, and forward,
  reverse, pingpong and pingpong_reverse play as in Aseprite. A tag without a repeat count
  loops; with one it plays that many passes (each way of a ping-pong is a pass) and holds
  its last frame. A file without tags plays whole, looping, under its sheet's name.
  TexturePacker "animations" lists loop at --fps frames a second (default 10).

Refused, with the reason: polygon meshes, multi-texture exports, fractional (scaled)
rectangles, frames outside their atlas, tags naming missing frames or appearing twice (a
batch export of files that share tag names: export them one by one and pass them together),
and animations of the same name from two inputs. Nothing is written when an input is refused.

  -o, --output FILE  the sprite document to write (.pshs)
      --fps N        frame rate of TexturePacker animations
  -h, --help         this text
)";

}  // namespace

// Exit status is 0 for success or help, 2 for a command line rejected here, and 1 when the import
// itself fails. Options and inputs may be mixed: "a.json -o out.pshs b.json" gives the inputs
// a.json and b.json, in that order.
int main(int argc, char** argv) {
  sheets::ImportOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Guards the ++i reads below from running past argv. A final -o or --fps with nothing after it
    // matches neither option branch and ends in the unknown-option error.
    const bool hasValue = i + 1 < argc;
    if (arg == "-h" || arg == "--help") {
      // Help goes to stdout and returns at once, so it needs no output file, while errors go to
      // stderr.
      std::fputs(kHelp, stdout);
      return 0;
    } else if ((arg == "-o" || arg == "--output") && hasValue) {
      // The pre-increment consumes the value, so the loop doesn't see it again as an input. If the
      // option is repeated, the last value wins.
      options.output = argv[++i];
    } else if (arg == "--fps" && hasValue) {
      options.fps = std::strtod(argv[++i], nullptr);
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "import: unknown option %s (see --help)\n", arg.c_str());
      return 2;
    } else {
      options.inputs.push_back(arg);
    }
  }
  // Checked only after the whole loop, because -o may come after the inputs.
  if (options.output.empty()) {
    std::fputs("import: no output given (-o OUT.pshs; see --help)\n", stderr);
    return 2;
  }
  std::string error;
  if (!sheets::SheetImporter::run(options, error)) {
    std::fprintf(stderr, "import: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
