#include "engine/backend/TurnedRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Rounding slack, relative to the quad's size: transforms are float.
constexpr float kSlack = 1e-3f;

}  // namespace

TurnedRect::TurnedRect(const std::array<SDL_Vertex, 4>& corners) {
  const SDL_Vertex &bl = corners[0], &br = corners[1], &tr = corners[2], &tl = corners[3];
  // The picture must run along the sides: u changes only along the bottom edge, v only up.
  if (tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
      br.tex_coord.y != bl.tex_coord.y || tr.tex_coord.y != tl.tex_coord.y)
    return;
  const float ax = br.position.x - bl.position.x, ay = br.position.y - bl.position.y;  // along
  const float ux = tl.position.x - bl.position.x, uy = tl.position.y - bl.position.y;  // up
  const float w = std::hypot(ax, ay), h = std::hypot(ux, uy);
  if (!(w > 0 && h > 0)) return;
  // A rectangle: opposite corners close up and the sides meet square.
  const float size = std::max(w, h);
  if (std::fabs(bl.position.x + ax + ux - tr.position.x) > kSlack * size ||
      std::fabs(bl.position.y + ay + uy - tr.position.y) > kSlack * size ||
      std::fabs(ax * ux + ay * uy) > kSlack * w * h)
    return;
  // The copy's x runs along the bottom edge, its y a quarter turn clockwise from there (down
  // the screen when upright). The picture's down is the quad's top-to-bottom; when that is
  // the copy's up, the quad is mirrored.
  const float down = (-ay) * (-ux) + ax * (-uy);  // (copy's y) . (top to bottom)
  const bool mirrored = down < 0;
  int flip = SDL_FLIP_NONE;
  if (bl.tex_coord.x > br.tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
  const float vTop = tl.tex_coord.y, vBottom = bl.tex_coord.y;
  if ((vTop > vBottom) != mirrored) flip |= SDL_FLIP_VERTICAL;
  flip_ = static_cast<SDL_RendererFlip>(flip);
  u0_ = std::min(bl.tex_coord.x, br.tex_coord.x);
  u1_ = std::max(bl.tex_coord.x, br.tex_coord.x);
  v0_ = std::min(vTop, vBottom);
  v1_ = std::max(vTop, vBottom);
  angle_ = std::atan2(ay, ax) * 180 / std::numbers::pi;
  const float cx = (bl.position.x + tr.position.x) / 2, cy = (bl.position.y + tr.position.y) / 2;
  target_ = {cx - w / 2, cy - h / 2, w, h};
  color_ = bl.color;
  valid_ = true;
}

SDL_Rect TurnedRect::source(int width, int height) const {
  const int x = static_cast<int>(std::lround(u0_ * static_cast<float>(width)));
  const int y = static_cast<int>(std::lround(v0_ * static_cast<float>(height)));
  return {x, y, static_cast<int>(std::lround(u1_ * static_cast<float>(width))) - x,
          static_cast<int>(std::lround(v1_ * static_cast<float>(height))) - y};
}

}  // namespace engine
