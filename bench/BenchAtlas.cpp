/*
 * Paints the atlas pixel by pixel, saves it as a PNG under the temporary directory and gives out
 * cell rectangles that match its layout. The first folder() call in a process does the writing, so
 * it has to come before the picture is loaded; later calls return the same path.
 */
#include "BenchAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace {

std::string writeAtlas() {
  const auto dir = std::filesystem::temp_directory_path() / "korvath-bench";
  std::filesystem::create_directories(dir);
  constexpr int side = BenchAtlas::kCell * BenchAtlas::kColumns;
  SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<Uint8*>(atlas->pixels);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Cells are numbered row by row: pixel (70, 130) is in column 1 of row 2, so its index is 2
      // * 8 + 1 = 17.
      const int index = (y / BenchAtlas::kCell) * BenchAtlas::kColumns + x / BenchAtlas::kCell;
      // 31.5 is the middle of pixels 0 to 63, which centres the disc; its radius of 30 leaves 2
      // clear pixels at each edge of the cell.
      const float dx = static_cast<float>(x % BenchAtlas::kCell) - 31.5f;
      const float dy = static_cast<float>(y % BenchAtlas::kCell) - 31.5f;
      Uint8* p = pixels + y * atlas->pitch + x * 4;
      p[0] = static_cast<Uint8>(64 + (index * 37) % 192);
      p[1] = static_cast<Uint8>(64 + (index * 91) % 192);
      p[2] = static_cast<Uint8>(64 + (index * 53) % 192);
      p[3] = dx * dx + dy * dy < 30.0f * 30.0f ? 255 : 0;
    }
  }
  IMG_SavePNG(atlas, (dir / BenchAtlas::kFile).c_str());
  SDL_FreeSurface(atlas);
  return dir.string();
}

}  // namespace

const std::string& BenchAtlas::folder() {
  static const std::string dir = writeAtlas();
  return dir;
}

engine::Rect BenchAtlas::cell(int index) {
  // Wraps round, so an index of 70 gives cell 6; a negative index would give a rectangle outside
  // the atlas.
  const int i = index % kCells;
  return {static_cast<float>((i % kColumns) * kCell), static_cast<float>((i / kColumns) * kCell),
          kCell, kCell};
}
