#include "engine/backend/AxisQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool sameColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

AxisQuad::AxisQuad(const std::array<SDL_Vertex, 4>& corners) : corners_(corners) {
  classify();
}

void AxisQuad::classify() {
  float left = corners_[0].position.x, right = left;
  float top = corners_[0].position.y, bottom = top;
  for (const SDL_Vertex& c : corners_) {
    left = std::min(left, c.position.x);
    right = std::max(right, c.position.x);
    top = std::min(top, c.position.y);
    bottom = std::max(bottom, c.position.y);
  }
  if (!(left < right && top < bottom)) return;
  // Screen corners, in the order bottom-left, bottom-right, top-right, top-left.
  const SDL_FPoint at[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  std::array<SDL_Vertex, 4> screen;
  int found = 0;
  for (int k = 0; k < 4; ++k)
    for (const SDL_Vertex& c : corners_)
      if (c.position.x == at[k].x && c.position.y == at[k].y) {
        screen[k] = c;
        ++found;
        break;
      }
  if (found != 4) return;  // not a rectangle along the screen's axes
  const SDL_Vertex &bl = screen[0], &tr = screen[2], &tl = screen[3];
  const SDL_FPoint& a = tl.tex_coord;
  if (tr.tex_coord.y == a.y && bl.tex_coord.x == a.x) {
    // Picture rows along the screen's rows (mirrored or not): the rectangle path draws it.
    kind_ = Kind::Upright;
    corners_ = screen;
    return;
  }
  if (!uniformColor() || tr.tex_coord.x != a.x || bl.tex_coord.y != a.y) return;
  // Picture rows run down or up the screen. A quarter turn clockwise takes the picture's
  // right to the screen's down and its down to the screen's left; the flips cover the rest.
  const bool uDown = bl.tex_coord.x > a.x;
  const bool vRight = tr.tex_coord.y > a.y;
  int flip = SDL_FLIP_NONE;
  if (!uDown) flip |= SDL_FLIP_HORIZONTAL;
  if (vRight) flip |= SDL_FLIP_VERTICAL;
  flip_ = static_cast<SDL_RendererFlip>(flip);
  kind_ = Kind::QuarterTurn;
  corners_ = screen;
}

bool AxisQuad::uniformColor() const {
  return std::all_of(corners_.begin(), corners_.end(),
                     [this](const SDL_Vertex& c) { return sameColor(c.color, corners_[0].color); });
}

SDL_Rect AxisQuad::source(int width, int height) const {
  // Opposite corners hold both ends of u and of v.
  const SDL_FPoint& tl = corners_[3].tex_coord;
  const SDL_FPoint& br = corners_[1].tex_coord;
  const float u0 = std::min(tl.x, br.x) * static_cast<float>(width);
  const float u1 = std::max(tl.x, br.x) * static_cast<float>(width);
  const float v0 = std::min(tl.y, br.y) * static_cast<float>(height);
  const float v1 = std::max(tl.y, br.y) * static_cast<float>(height);
  const int x = static_cast<int>(std::lround(u0)), y = static_cast<int>(std::lround(v0));
  return {x, y, static_cast<int>(std::lround(u1)) - x, static_cast<int>(std::lround(v1)) - y};
}

SDL_FRect AxisQuad::target() const {
  // The copy's rectangle before it is turned about its centre: the quad's sides swapped.
  const SDL_FPoint& tl = corners_[3].position;
  const SDL_FPoint& br = corners_[1].position;
  const float w = br.x - tl.x, h = br.y - tl.y;
  const float cx = tl.x + w / 2, cy = tl.y + h / 2;
  return {cx - h / 2, cy - w / 2, h, w};
}

}  // namespace engine
