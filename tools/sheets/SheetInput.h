#pragma once
// What a sprite-sheet tool's JSON export says, read into one shape: TexturePacker's JSON (hash
// or array of frames; trimmed and rotated frames, pivots, "animations" lists of frame names)
// and Aseprite's (the same frames with durations in ms, and frame tags).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sheets {

struct SheetFrame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;     // on the atlas; w and h as the sprite stands (unrotated)
  bool rotated = false;               // stored turned a quarter clockwise: h wide, w high
  int offsetX = 0, offsetY = 0;       // where the trimmed rectangle sits in the whole sprite
  int sourceW = 0, sourceH = 0;       // the whole sprite, margins included
  double pivotX = 0.5, pivotY = 0.5;  // of the whole sprite, from its top-left
  int durationMs = -1;                // Aseprite only
};

struct SheetTag {
  enum class Direction { Forward, Reverse, PingPong, PingPongReverse };
  std::string name;
  int from = 0, to = 0;
  Direction direction = Direction::Forward;
  int repeat = 0;  // passes; 0 plays for ever
};

struct SheetAnimation {  // TexturePacker's, by frame names
  std::string name;
  std::vector<std::string> frames;
};

struct SheetInput {
  // Far more than any sheet of the game; a file claiming more is refused before it is read on.
  static constexpr size_t kMaxFrames = 16384;

  std::string image;  // the atlas picture, relative to the JSON file
  std::vector<SheetFrame> frames;
  std::vector<SheetTag> tags;
  std::vector<SheetAnimation> animations;
  bool aseprite = false;

  // Reads a JSON export; nothing, and `error` saying what the file holds that cannot be
  // expressed, on failure.
  static std::optional<SheetInput> parse(std::string_view json, std::string& error);
};

}  // namespace sheets
