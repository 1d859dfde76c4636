#pragma once
// Where a picture has anything to show: which 2 x 2 texel blocks hold a texel that is not
// fully transparent. Renderers spend their time per pixel drawn, transparent or not; a quad
// showing a rectangle of the picture can be cut down to the box around its visible blocks and
// draws the same pixels (with blending in which a transparent texel changes nothing). Boxes
// of the rectangles asked for are kept: sprites ask for the same frames every frame.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class OpaqueBounds {
 public:
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels, x1 and y1 past the end; empty if x0 >= x1
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const Box&) const = default;
  };

  // `surface`: 32-bit pixels with an alpha channel (none: all of it is visible).
  explicit OpaqueBounds(const SDL_Surface& surface);
  // The visible part of `rect` (texels, inside the picture), within the rect.
  Box within(const Box& rect);
  // The texels an upright quad of this picture shows (corners as AxisQuad puts them, in
  // output pixels), if it shows them one to one, not mirrored, from whole texels.
  bool oneToOne(const std::array<SDL_Vertex, 4>& corners, Box& rect) const;
  // Cuts a quad (corners in the render queue's order, any turn or scale) whose picture runs
  // along its sides down to its visible box, widened by `margin` texels for filtering that
  // reaches that far. False when nothing of it is visible.
  bool trim(std::array<SDL_Vertex, 4>& corners, int margin);

 private:
  static constexpr int kBlock = 2;
  Box scan(const Box& rect) const;

  int width_ = 0, height_ = 0;  // texels
  int columns_ = 0, rows_ = 0;  // blocks
  std::vector<uint8_t> visible_;
  std::unordered_map<uint64_t, Box> known_;
};

}  // namespace engine
