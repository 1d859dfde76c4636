// Font pages as they reach the screen: glyphs kept in a colour channel or on a page without
// alpha draw on a clear background, and glyph rectangles follow the pictures' real sizes.
#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "engine/core/BitmapLabel.h"
#include "engine/core/ColorLayer.h"
#include "loaders_engine_fixture.h"

using engine::BitmapLabel;
using engine::Color4B;
using engine::Vec2;
using loaders_fixture::EngineTest;

namespace {

constexpr Color4B kBackground{0, 0, 200, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

class FontPages : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene_->addChild(engine::ColorLayer::create(kBackground, {960, 640}));
  }
  // Draws `text` eight times its size at the centre of the screen.
  void show(const char* text, const char* font) {
    if (label_) label_->removeFromParent();
    label_ = BitmapLabel::create(text, font);
    label_->setPosition(480, 320);
    label_->setScale(8);
    scene_->addChild(label_);
    engine().draw();
  }
  Color4B at(Vec2 design) {
    Color4B c;
    auto& backend = dynamic_cast<engine::SdlBackend&>(engine().backend());
    EXPECT_TRUE(backend.readPixel(static_cast<int>(design.x), static_cast<int>(640 - design.y), c));
    return c;
  }
  engine::RefPtr<BitmapLabel> label_;
};

TEST_F(FontPages, AGreyPageDrawsItsGlyphsOnAClearBackground) {
  // The 16 x 8 glyph is white in its left 6 columns and black elsewhere, with no alpha at all.
  show("A", "fonts/grey.fnt");
  EXPECT_EQ(at({430, 330}), kWhite);
  EXPECT_EQ(at({520, 330}), kBackground);  // not a black box
  EXPECT_EQ(engine().log().problemCount(), 0);
}

TEST_F(FontPages, AGlyphInTheRedChannelOfAnOpaquePageIsMasked) {
  show("A", "fonts/red-glyph.fnt");
  EXPECT_EQ(at({460, 320}), kWhite);
  EXPECT_EQ(at({500, 320}), kBackground);
}

TEST_F(FontPages, EachGlyphOfAPackedPageDrawsFromItsOwnChannel) {
  // One 8 x 8 page: red holds the left half, green the top, blue the right, alpha the bottom.
  const struct {
    const char* text;
    Vec2 inside, outside;
  } cases[] = {
      {"A", {460, 320}, {500, 320}},
      {"B", {470, 340}, {470, 300}},
      {"C", {500, 320}, {460, 320}},
      {"D", {470, 300}, {470, 340}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    show(c.text, "fonts/packed.fnt");
    EXPECT_EQ(at(c.inside), kWhite);
    EXPECT_EQ(at(c.outside), kBackground);
  }
  EXPECT_EQ(engine().log().problemCount(), 0);
}

TEST_F(FontPages, AnRgbaPageStillDrawsAsItIs) {
  show("A", "fonts/tiny.fnt");
  EXPECT_EQ(at({470, 320}), kWhite);
  EXPECT_EQ(at({470, 250}), kBackground);
}

TEST_F(FontPages, TheRealPictureSizeWinsOverScaleWAndScaleH) {
  // wrong-scale.fnt says its 32 x 16 page is 64 x 32.
  for (int i = 0; i < 3; ++i) show("A", "fonts/wrong-scale.fnt");
  float uMax = 0, vMax = 0;
  engine::RenderQueue queue;
  label_->draw(queue, engine::Transform::identity());
  ASSERT_EQ(queue.quads().size(), 1u);
  for (const auto& v : queue.quads()[0].v) uMax = std::max(uMax, v.u), vMax = std::max(vMax, v.v);
  EXPECT_FLOAT_EQ(uMax, 6.0f / 32);
  EXPECT_FLOAT_EQ(vMax, 8.0f / 16);
  EXPECT_EQ(at({470, 320}), kWhite);
  ASSERT_EQ(problemsNaming("fonts/wrong-scale.fnt"), 1);
  for (const auto& line : engine().log().lines()) {
    if (line.find("wrong-scale") != std::string::npos) {
      EXPECT_NE(line.find("is 32 x 16 pixels, not scaleW=64 scaleH=32"), std::string::npos) << line;
    }
  }
}

// A font made for dense screens names its page "x.png" and gives coordinates for "x-hd.png"
// beside it, twice the size: the -hd picture is used when it has the font's size, and one
// line says so. One of another size is not: the page named stays, with the usual warning.
TEST_F(FontPages, AHalfSizePageGivesWayToTheHdPictureOfTheFontsSizeBesideIt) {
  struct Case {
    const char* font;
    const char* hdPage;
    bool hdUsed;
  };
  for (const Case& c : {Case{"fonts/dense.fnt", "fonts/dense_0-hd.png", true},
                        Case{"fonts/odd-hd.fnt", "fonts/odd_0-hd.png", false}}) {
    SCOPED_TRACE(c.font);
    show("A", c.font);
    engine::RenderQueue queue;
    label_->draw(queue, engine::Transform::identity());
    ASSERT_EQ(queue.quads().size(), 1u);
    float uMax = 0;
    for (const auto& v : queue.quads()[0].v) uMax = std::max(uMax, v.u);
    EXPECT_FLOAT_EQ(uMax, c.hdUsed ? 44.0f / 64 : 44.0f / 32);
    int saidSo = 0;
    for (const auto& line : engine().log().lines())
      if (line.find(c.font) != std::string::npos && line.find(c.hdPage) != std::string::npos)
        ++saidSo;
    EXPECT_EQ(saidSo, c.hdUsed ? 1 : 0);
    EXPECT_EQ(problemsNaming(c.font), c.hdUsed ? 0 : 1);
  }
  show("A", "fonts/dense.fnt");
  EXPECT_EQ(at({472, 304}), kWhite) << "the glyph shows";
}

}  // namespace
