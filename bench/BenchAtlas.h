#pragma once
// The picture every drawing benchmark draws from: an 8 x 8 atlas of 64 px cells, each a
// coloured disc on a transparent ground, written once as a PNG into a scratch folder.

#include <string>

#include "engine/core/Geometry.h"

class BenchAtlas {
 public:
  static constexpr int kCell = 64;
  static constexpr int kColumns = 8;
  static constexpr int kCells = kColumns * kColumns;
  static constexpr const char* kFile = "bench-atlas.png";

  // The folder holding kFile (made on first use).
  static const std::string& folder();
  // Cell `index` in the atlas's pixels, origin top-left.
  static engine::Rect cell(int index);
};
