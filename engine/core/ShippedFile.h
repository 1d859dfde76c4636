#pragma once
// The file that is shipped for a file the game names. The game names its assets as its rules
// do ("hero.png", "button.mp3"); the shipped set keeps each under the same stem in a smaller
// encoding: PNG pictures as lossless WebP, sounds and music as Ogg Vorbis (JPEG pictures and
// TrueType fonts ship as they are named). A named file that is there wins, so a picture or
// sound kept in its named form (test fixtures, a player's own files) still loads. Every loader of a
// named asset asks here: pictures (and with them the sheets of sprite documents, the pages of
// bitmap fonts and particle textures), sound effects and music.

#include <functional>
#include <string>

namespace engine {

struct ShippedFile {
  // Whether a file is there.
  using Lookup = std::function<bool(const std::string&)>;

  // `path` when `has` it, else the first of its shipped forms that `has` finds, else `path`
  // (so that a report names the file the game asked for).
  static std::string resolve(const std::string& path, const Lookup& has);
  // The same on the file system.
  static std::string resolve(const std::string& path);
};

}  // namespace engine
