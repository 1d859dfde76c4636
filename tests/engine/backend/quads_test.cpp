// Quads reach the offscreen frame texel for texel whatever way they face: upright, mirrored,
// turned a quarter or a half (or, within a texel or two, any other angle), and running off the
// screen's edges like the long parallax tiles; pictures blitted one to one only where they
// show anything.

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "CoreStage.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/BitmapLabel.h"
#include "engine/core/ColorLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "services/AssetCatalog.h"

namespace {

// As long as the far and middle tiles of the Vivo stage.
constexpr int kStripWidth = 1710;
constexpr int kStripHeight = 300;

// Each texel's colour spells its own position: x in red and the low half of green, y in the
// high half of green and in blue.
uint32_t codeOf(int x, int y) {
  const uint32_t r = x & 255, g = (x >> 8) | ((y & 15) << 4), b = y >> 4;
  return (r << 24) | (g << 16) | (b << 8) | 255;
}

struct Texel {
  int x = -1, y = -1;
};

Texel decode(engine::Color4B c) {
  return {c.r | ((c.g & 15) << 8), (c.g >> 4) | (c.b << 4)};
}

struct Facing {
  const char* name;
  float rotation;
  float scaleX, scaleY;   // -1 mirrors the whole node, corners and all
  bool flipX, flipY;      // mirrors only the picture
  engine::Vec2 position;  // the strip's centre; corners land on whole pixels
  // Texels a pixel may be off. Pictures turned by other angles than quarters are drawn by
  // SDL's rotation, which rounds its own way along a long picture: each pixel at least 1.5
  // texels inside shows the texel under its centre or one at most two texels off, mirrored
  // pictures included (SDL's triangle filler, which drew them before, showed a mirrored
  // picture's texels from the wrong end).
  int slack = 0;
};

// For the test's name.
void PrintTo(const Facing& f, std::ostream* os) {
  *os << f.name;
}

class OffscreenStage : public CoreStage {
 protected:
  engine::SdlBackend& backend() { return static_cast<engine::SdlBackend&>(h.engine().backend()); }
};

class BackendQuads : public OffscreenStage, public testing::WithParamInterface<Facing> {
 protected:
  // A sprite showing the coded strip, centred at its position.
  engine::RefPtr<engine::Sprite> addStrip() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kStripWidth) * kStripHeight);
    for (int y = 0; y < kStripHeight; ++y)
      for (int x = 0; x < kStripWidth; ++x) pixels[y * kStripWidth + x] = codeOf(x, y);
    const engine::Size size{float(kStripWidth), float(kStripHeight)};
    const engine::TextureId id = backend().createTexture(pixels.data(), kStripWidth, kStripHeight);
    engine::RefPtr<engine::Texture> strip(new engine::Texture(id, size, "strip"));
    auto sprite = engine::Sprite::create(strip, engine::Rect(0, 0, size.width, size.height));
    scene->addChild(sprite);
    return sprite;
  }

  // Sets the strip up as `facing` says and draws a frame.
  engine::RefPtr<engine::Sprite> drawStrip(const Facing& facing) {
    auto strip = addStrip();
    strip->setPosition(facing.position);
    strip->setRotation(facing.rotation);
    strip->setScaleX(facing.scaleX);
    strip->setScaleY(facing.scaleY);
    strip->setFlipX(facing.flipX);
    strip->setFlipY(facing.flipY);
    h.engine().draw();
    return strip;
  }

  // Every pixel of the 960 x 640 frame (design and frame pixels are one to one) whose centre
  // lies on the strip, at least `inset` texels inside its edges, must show the texel under
  // that centre, give or take `slack` texels.
  void expectTexels(const engine::Sprite& strip, const Facing& facing, float inset, int slack) {
    const engine::Transform toStrip = strip.nodeToWorld().inverse();
    int drawn = 0, wrong = 0;
    std::string firstWrong;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 960; ++x) {
        const engine::Vec2 local = toStrip.apply({x + 0.5f, 640 - (y + 0.5f)});
        if (local.x < inset || local.x >= kStripWidth - inset || local.y < inset ||
            local.y >= kStripHeight - inset)
          continue;
        // The picture's top row is the top of the strip's content.
        int tx = static_cast<int>(std::floor(local.x));
        int ty = kStripHeight - 1 - static_cast<int>(std::floor(local.y));
        if (facing.flipX) tx = kStripWidth - 1 - tx;
        if (facing.flipY) ty = kStripHeight - 1 - ty;
        engine::Color4B c;
        ASSERT_TRUE(backend().readPixel(x, y, c));
        const Texel got = decode(c);
        ++drawn;
        if (std::abs(got.x - tx) <= slack && std::abs(got.y - ty) <= slack) continue;
        if (wrong++ == 0)
          firstWrong = "pixel " + std::to_string(x) + "," + std::to_string(y) + " shows texel " +
                       std::to_string(got.x) + "," + std::to_string(got.y) + " instead of " +
                       std::to_string(tx) + "," + std::to_string(ty);
      }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(wrong, 0) << wrong << " of " << drawn << " pixels wrong, first " << firstWrong;
  }
};

TEST_P(BackendQuads, EveryPixelShowsItsOwnTexel) {
  const Facing& facing = GetParam();
  auto strip = drawStrip(facing);
  expectTexels(*strip, facing, facing.slack > 0 ? 1.5f : 0, facing.slack);
}

INSTANTIATE_TEST_SUITE_P(
    Facings, BackendQuads,
    testing::Values(Facing{"upright", 0, 1, 1, false, false, {480, 320}},
                    Facing{"uprightScrolledLeft", 0, 1, 1, false, false, {-17, 370}},
                    Facing{"uprightScrolledRight", 0, 1, 1, false, false, {1100, 150}},
                    Facing{"mirrored", 0, 1, 1, true, false, {480, 320}},
                    Facing{"mirroredOffBothSides", 0, 1, 1, true, false, {300, 320}},
                    Facing{"upsideDown", 0, 1, 1, false, true, {480, 320}},
                    Facing{"mirroredByScale", 0, -1, 1, false, false, {480, 320}},
                    Facing{"mirroredByScaleScrolled", 0, -1, 1, false, false, {-17, 370}},
                    Facing{"upsideDownByScale", 0, 1, -1, false, false, {1100, 150}},
                    Facing{"halfTurn", 180, 1, 1, false, false, {-17, 370}},
                    Facing{"quarterRight", 90, 1, 1, false, false, {480, 320}},
                    Facing{"quarterLeft", -90, 1, 1, false, false, {480, 320}},
                    Facing{"quarterLeftMirrored", -90, 1, 1, true, false, {300, 700}},
                    Facing{"quarterRightUpsideDown", 90, 1, 1, false, true, {700, -100}},
                    Facing{"quarterRightMirroredByScale", 90, -1, 1, false, false, {250, 320}},
                    Facing{"thirtyDegrees", 30, 1, 1, false, false, {480, 320}, 2},
                    Facing{"minusSixtyMirrored", -60, 1, 1, true, false, {480, 320}, 2},
                    Facing{"oneThirtyFiveUpsideDown", 135, 1, 1, false, true, {480, 320}, 2},
                    Facing{"twoHundredMirroredByScale", 200, -1, 1, false, false, {480, 320}, 2},
                    Facing{"fortyFiveUpsideDownByScale", 45, 1, -1, true, false, {480, 320}, 2},
                    Facing{"tenDegreesHalfSize", 10, 0.5f, 0.5f, false, false, {480, 320}, 2}),
    [](const testing::TestParamInfo<Facing>& info) { return std::string(info.param.name); });

// The milestone line's label reads down the screen: turned back, its letters match the same
// label drawn upright.
class BackendLabels : public CoreStage {};

TEST_F(BackendLabels, TurnedAQuarterShowsTheUprightLetters) {
  auto label = engine::BitmapLabel::create("BEST SCORE", assets::kHobo32Fnt);
  ASSERT_NE(label, nullptr);
  scene->addChild(label);
  auto& backend = static_cast<engine::SdlBackend&>(h.engine().backend());
  // A centre on whole pixels whatever the label's size, so both frames round alike.
  const engine::Size size = label->contentSize();
  label->setPosition(480 + std::fmod(size.width / 2, 1.0f), 320 + std::fmod(size.height / 2, 1.0f));
  h.engine().draw();
  const engine::Transform upright = label->nodeToWorld();
  std::vector<engine::Color4B> before(960 * 640);
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 960; ++x) backend.readPixel(x, y, before[y * 960 + x]);

  for (float turn : {-90.0f, 90.0f}) {
    label->setRotation(turn);
    h.engine().draw();
    const engine::Transform back = label->nodeToWorld().inverse();
    int inked = 0, wrong = 0;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 960; ++x) {
        const engine::Vec2 at = upright.apply(back.apply({x + 0.5f, 640 - (y + 0.5f)}));
        const int ux = static_cast<int>(std::floor(at.x));
        const int uy = 640 - 1 - static_cast<int>(std::floor(at.y));
        engine::Color4B now;
        backend.readPixel(x, y, now);
        // Glyph corners round to whole pixels one way upright and another way turned: a
        // letter may land a pixel off, but must match its upright self there.
        bool inkedThere = now.r + now.g + now.b > 0, matches = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int bx = ux + dx, by = uy + dy;
            if (bx < 0 || bx >= 960 || by < 0 || by >= 640) continue;
            const engine::Color4B& was = before[by * 960 + bx];
            if (dx == 0 && dy == 0) inkedThere = inkedThere || was.r + was.g + was.b > 0;
            matches =
                matches ||
                std::abs(now.r - was.r) + std::abs(now.g - was.g) + std::abs(now.b - was.b) <= 24;
          }
        if (!inkedThere) continue;
        ++inked;
        if (!matches) ++wrong;
      }
    EXPECT_GT(inked, 0) << turn;
    EXPECT_EQ(wrong, 0) << "turned " << turn << ": " << wrong << " of " << inked
                        << " inked pixels differ";
  }
}

// Offscreen, a picture blitted one to one is blitted only where it shows anything. Each case
// is a 16 x 16 frame of a 32 x 16 atlas whose other frame is solid (it must not bleed in),
// with a few visible texels: every one of them shows, and every other pixel keeps the ground.
struct VisibleTexels {
  const char* name;
  std::vector<std::pair<int, int>> texels;  // (x, y) in the frame, from its top-left
  bool leftFrame;                           // the frame at x 0 (else at x 16)
};

void PrintTo(const VisibleTexels& v, std::ostream* os) {
  *os << v.name;
}

class BackendVisibleTexels : public OffscreenStage,
                             public testing::WithParamInterface<VisibleTexels> {};

TEST_P(BackendVisibleTexels, OnlyTheGroundAndTheVisibleTexelsShow) {
  const VisibleTexels& c = GetParam();
  constexpr int kFrame = 16;
  constexpr uint32_t kInk = 0x30C050FF, kSolid = 0xF0F0F0FF;
  const int frameX = c.leftFrame ? 0 : kFrame, solidX = c.leftFrame ? kFrame : 0;
  std::vector<uint32_t> pixels(2 * kFrame * kFrame, 0);
  for (int y = 0; y < kFrame; ++y)
    for (int x = 0; x < kFrame; ++x) pixels[y * 2 * kFrame + solidX + x] = kSolid;
  for (auto [x, y] : c.texels) pixels[y * 2 * kFrame + frameX + x] = kInk;
  const engine::TextureId id = backend().createTexture(pixels.data(), 2 * kFrame, kFrame);
  engine::RefPtr<engine::Texture> atlas(new engine::Texture(id, {2 * kFrame, kFrame}, "atlas"));
  scene->addChild(engine::ColorLayer::create({20, 40, 60, 255}, {960, 640}));
  auto sprite = engine::Sprite::create(
      atlas,
      {static_cast<float>(frameX), 0, static_cast<float>(kFrame), static_cast<float>(kFrame)});
  sprite->setAnchor({0, 0});
  sprite->setPosition(101, 640 - 51 - kFrame);  // the frame's top-left at pixel (101, 51)
  scene->addChild(sprite);
  h.engine().draw();
  int wrong = 0;
  for (int y = 40; y < 80; ++y)
    for (int x = 90; x < 130; ++x) {
      const int fx = x - 101, fy = y - 51;
      bool ink = false;
      for (auto [tx, ty] : c.texels) ink = ink || (tx == fx && ty == fy);
      engine::Color4B got;
      ASSERT_TRUE(backend().readPixel(x, y, got));
      const engine::Color4B want =
          ink ? engine::Color4B{0x30, 0xC0, 0x50, 255} : engine::Color4B{20, 40, 60, 255};
      if (!(got == want) && wrong++ == 0)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(got.r) << "," << int(got.g)
                      << "," << int(got.b);
    }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BackendVisibleTexels,
    testing::Values(
        VisibleTexels{"nothing", {}, true}, VisibleTexels{"oneTexelOddPlace", {{5, 3}}, true},
        VisibleTexels{"cornersBesideTheSolidFrame", {{15, 0}, {15, 15}}, true},
        VisibleTexels{"cornersBesideTheSolidFrameOnTheRight", {{0, 0}, {0, 15}}, false},
        VisibleTexels{"scatteredEdges", {{0, 7}, {9, 0}, {15, 8}, {6, 15}}, false},
        VisibleTexels{"wholeDiagonal", {{0, 0}, {3, 3}, {6, 6}, {9, 9}, {12, 12}, {15, 15}}, true}),
    [](const testing::TestParamInfo<VisibleTexels>& info) { return std::string(info.param.name); });

}  // namespace
