// A quad cut down to the part of its picture that shows anything still maps every point of
// the screen to the same texel, whichever way it is turned, mirrored or scaled, and keeps a
// texel of transparent margin around the visible box for the filter.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/OpaqueBounds.h"

namespace {

using engine::OpaqueBounds;

// A 32 x 16 picture, transparent but for the texels (10..13, 4..8) and a solid right half.
SDL_Surface* picture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool shows = x >= 16 || (x >= 10 && x < 14 && y >= 4 && y < 9);
      px[y * (s->pitch / 4) + x] = shows ? 0xFF808080 : 0x00FFFFFF;
    }
  return s;
}

struct Placement {
  const char* name;
  float degrees, scaleX, scaleY;
  bool flipX, flipY;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class VisibleBox : public testing::TestWithParam<Placement> {
 protected:
  void SetUp() override { surface_ = picture(); }
  void TearDown() override { SDL_FreeSurface(surface_); }
  SDL_Surface* surface_ = nullptr;
};

// Where the left frame (0..16 x 0..16) of the picture lands: centred at (200, 150), turned.
struct Mapping {
  float c, s, sx, sy;
  SDL_FPoint at(float x, float y) const {  // frame texel coordinates to the screen
    const float lx = (x - 8) * sx, ly = (y - 8) * sy;
    return {200 + c * lx - s * ly, 150 + s * lx + c * ly};
  }
  SDL_FPoint back(SDL_FPoint p) const {  // the screen to frame texel coordinates
    const float dx = p.x - 200, dy = p.y - 150;
    return {(c * dx + s * dy) / sx + 8, (-s * dx + c * dy) / sy + 8};
  }
};

TEST_P(VisibleBox, TheCutQuadShowsTheSameTexelsAndAllThatIsVisible) {
  const Placement& p = GetParam();
  const float radians = p.degrees * 3.14159265f / 180;
  const Mapping map{std::cos(radians), std::sin(radians), p.scaleX, p.scaleY};
  // Texel corners of the frame at the quad's bottom-left, bottom-right, top-right, top-left
  // (the picture's top is y 0): flips swap which end of the frame a corner shows.
  const float left = p.flipX ? 16 : 0, right = p.flipX ? 0 : 16;
  const float bottom = p.flipY ? 0 : 16, top = p.flipY ? 16 : 0;
  std::array<SDL_Vertex, 4> corners;
  const float texel[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  for (int k = 0; k < 4; ++k)
    corners[k] = SDL_Vertex{map.at(texel[k][0], texel[k][1]),
                            {255, 255, 255, 255},
                            {texel[k][0] / 32, texel[k][1] / 16}};
  OpaqueBounds bounds(*surface_);
  ASSERT_TRUE(bounds.trim(corners, 1));
  float uMin = 32, uMax = 0, vMin = 16, vMax = 0;
  for (const SDL_Vertex& v : corners) {
    const SDL_FPoint t = map.back(v.position);
    EXPECT_NEAR(v.tex_coord.x * 32, t.x, 1e-3) << "corner u";
    EXPECT_NEAR(v.tex_coord.y * 16, t.y, 1e-3) << "corner v";
    uMin = std::min(uMin, v.tex_coord.x * 32);
    uMax = std::max(uMax, v.tex_coord.x * 32);
    vMin = std::min(vMin, v.tex_coord.y * 16);
    vMax = std::max(vMax, v.tex_coord.y * 16);
  }
  // The 2 x 2 blocks holding the visible texels (10..14 x 4..10) and one texel around them;
  // nothing of the right half.
  EXPECT_NEAR(uMin, 9, 1e-3);
  EXPECT_NEAR(uMax, 15, 1e-3);
  EXPECT_NEAR(vMin, 3, 1e-3);
  EXPECT_NEAR(vMax, 11, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Placements, VisibleBox,
                         testing::Values(Placement{"upright", 0, 1, 1, false, false},
                                         Placement{"turned", 30, 1, 1, false, false},
                                         Placement{"mirrored", -75, 1, 1, true, false},
                                         Placement{"upsideDownScaled", 120, 2, 0.5f, false, true},
                                         Placement{"bothWays", 200, 1.5f, 1.5f, true, true}),
                         [](const testing::TestParamInfo<Placement>& info) {
                           return std::string(info.param.name);
                         });

TEST(VisibleBoxes, AFrameWithNothingToShowIsDroppedAndASolidOneStaysWhole) {
  SDL_Surface* surface = picture();
  OpaqueBounds bounds(*surface);
  SDL_FreeSurface(surface);
  auto quad = [](float u0, float u1, float v0, float v1) {
    return std::array<SDL_Vertex, 4>{SDL_Vertex{{0, 16}, {255, 255, 255, 255}, {u0 / 32, v1 / 16}},
                                     SDL_Vertex{{16, 16}, {255, 255, 255, 255}, {u1 / 32, v1 / 16}},
                                     SDL_Vertex{{16, 0}, {255, 255, 255, 255}, {u1 / 32, v0 / 16}},
                                     SDL_Vertex{{0, 0}, {255, 255, 255, 255}, {u0 / 32, v0 / 16}}};
  };
  auto empty = quad(0, 8, 0, 4);  // transparent throughout
  EXPECT_FALSE(bounds.trim(empty, 1));
  auto solid = quad(16, 32, 0, 16);
  const auto before = solid;
  EXPECT_TRUE(bounds.trim(solid, 1));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(solid[k].position.x, before[k].position.x);
    EXPECT_EQ(solid[k].tex_coord.y, before[k].tex_coord.y);
  }
  EXPECT_EQ(bounds.within({0, 0, 8, 4}), (OpaqueBounds::Box{0, 0, 0, 0}));
  EXPECT_EQ(bounds.within({0, 0, 16, 16}), (OpaqueBounds::Box{10, 4, 14, 10}));
}

}  // namespace
