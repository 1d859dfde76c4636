#pragma once
// Turns sprite-sheet exports (TexturePacker or Aseprite JSON with their atlas pictures) into
// one sprite document and an atlas picture per input. Each frame is stored whole, as the tool
// shows it: trimmed margins put back, rotated frames turned upright, the pivot as the anchor.
// Aseprite tags become animations (forward, reverse, ping-pong, with their repeat counts);
// TexturePacker's "animations" lists play at a fixed rate.

#include <string>
#include <vector>

namespace sheets {

struct ImportOptions {
  std::vector<std::string> inputs;  // JSON files; each becomes the sheet named by its file
  std::string output;               // the .pshs to write; atlases are written beside it
  double fps = 10;                  // for TexturePacker animations, which carry no timing
};

struct SheetImporter {
  // Converts everything or nothing: false, and `error` naming the input, on failure.
  static bool run(const ImportOptions& options, std::string& error);
};

}  // namespace sheets
