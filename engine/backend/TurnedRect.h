#pragma once
// A quad that is a whole picture rectangle turned by any angle, as SDL_RenderCopyExF draws
// it. SDL's software renderer turns such a copy with its rotation blitter, more than twice
// as fast as its triangle filler draws the same quad, and both sample the nearest texel.
// Quads that are sheared or whose picture does not run along their sides are not turned
// rectangles and stay triangles (so do unevenly tinted ones, which a copy cannot show).

#include <SDL.h>

#include <array>

namespace engine {

class TurnedRect {
 public:
  // `corners` in the render queue's order (the node's bottom-left, bottom-right, top-right,
  // top-left), positions in output pixels, y down, not rounded.
  explicit TurnedRect(const std::array<SDL_Vertex, 4>& corners);

  bool valid() const { return valid_; }
  // The copy that draws it, for a texture of `width` x `height` pixels.
  SDL_Rect source(int width, int height) const;
  // The copy's rectangle before it is turned about its centre.
  const SDL_FRect& target() const { return target_; }
  // Degrees clockwise on the screen, as SDL_RenderCopyExF takes them.
  double angle() const { return angle_; }
  SDL_RendererFlip flip() const { return flip_; }
  SDL_Color color() const { return color_; }

 private:
  bool valid_ = false;
  float u0_ = 0, v0_ = 0, u1_ = 0, v1_ = 0;  // the picture's rectangle, 0..1
  SDL_FRect target_{};
  double angle_ = 0;
  SDL_RendererFlip flip_ = SDL_FLIP_NONE;
  SDL_Color color_{};
};

}  // namespace engine
