#pragma once
// One quad in output pixels, as SDL's software renderer needs to see it. That renderer blits
// a quad whose sides run along the screen's axes as a plain rectangle, but only when its two
// triangles share the top-left to bottom-right diagonal (otherwise the triangle filler draws
// it, and its two halves sample the picture a texel apart), and it ignores a picture turned
// by a quarter. AxisQuad tells the three cases apart: upright (corners put in the order the
// rectangle path wants), turned a quarter (drawn as a rotated copy instead) and free.

#include <SDL.h>

#include <array>

namespace engine {

class AxisQuad {
 public:
  enum class Kind { Upright, QuarterTurn, Free };
  // SDL_RenderCopyExF's angle for a quarter-turned quad; the flips give the other three.
  static constexpr double kTurnDegrees = 90;

  // `corners` in the render queue's order (the node's bottom-left, bottom-right, top-right,
  // top-left), positions in output pixels, y down.
  explicit AxisQuad(const std::array<SDL_Vertex, 4>& corners);

  Kind kind() const { return kind_; }
  // Upright: the screen's bottom-left, bottom-right, top-right, top-left; otherwise as given.
  const std::array<SDL_Vertex, 4>& corners() const { return corners_; }

  // Quarter turn: the copy that draws it, for a texture of `width` x `height` pixels.
  SDL_Rect source(int width, int height) const;
  SDL_FRect target() const;
  SDL_RendererFlip flip() const { return flip_; }
  SDL_Color color() const { return corners_[0].color; }
  bool uniformColor() const;

 private:
  void classify();

  std::array<SDL_Vertex, 4> corners_;
  Kind kind_ = Kind::Free;
  SDL_RendererFlip flip_ = SDL_FLIP_NONE;
};

}  // namespace engine
