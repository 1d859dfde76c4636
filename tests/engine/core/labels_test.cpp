/*
 * Checks the two kinds of text label by their measured size, the quads they queue and the textures
 * they hold. Bitmap labels lay out glyphs from a small test font whose metrics are known, so sizes
 * and positions are compared exactly; TrueType labels render a picture of their text, so sizes are
 * compared loosely and textures are counted in the backend. In both, a font that cannot be loaded
 * gives an empty label and one problem in the log, however often it is used.
 */
#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "engine/core/BitmapLabel.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TrueTypeLabel.h"
#include "loaders_engine_fixture.h"

using engine::BitmapLabel;
using engine::RenderQueue;
using engine::Size;
using engine::Transform;
using engine::TrueTypeLabel;
using loaders_fixture::EngineTest;

namespace {

constexpr const char* kTiny = "fonts/tiny.fnt";

// Draws the node by itself into a new queue with no parent transform, so quad positions are in the
// label's own coordinates.
RenderQueue drawn(engine::Node& node) {
  RenderQueue queue;
  node.draw(queue, Transform::identity());
  return queue;
}

using BitmapLabels = EngineTest;

// A advances 7, B 8 and the space 4. Kerning applies to the pair AB and not to BA, hence 14
// against 15. With several lines the widest sets the width and each adds 10 of height: "A\nBB" is
// 8 + 8 = 16 by 20. The two bytes C3 A9 are one UTF-8 character, so they count as one glyph.
TEST_F(BitmapLabels, TheBoxFollowsAdvancesKerningAndLines) {
  const struct {
    const char* text;
    Size size;
  } cases[] = {{"A", {7, 10}},        {"AB", {14, 10}},  // 7 + 8, less one of kerning
               {"BA", {15, 10}},      {"A B", {19, 10}},
               {"A\nBB", {16, 20}},   {"A?", {7, 10}},     // the font has no '?'
               {"\xC3\xA9", {7, 10}}, {"A\xFF", {7, 10}},  // a broken byte is skipped
               {"", {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto label = BitmapLabel::create(c.text, kTiny);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->contentSize(), c.size);
    EXPECT_EQ(label->anchor(), engine::Vec2(0.5f, 0.5f));
  }
  EXPECT_EQ(engine().log().problemCount(), 0);
}

TEST_F(BitmapLabels, GlyphsAreQuadsOfTheirPageTintedLikeTheLabel) {
  const auto label = BitmapLabel::create("AB", kTiny);
  label->setColor({255, 0, 0});
  label->setOpacity(128);
  const RenderQueue queue = drawn(*label);
  ASSERT_EQ(queue.quads().size(), 2u);
  const auto page = engine().textures().get("fonts/tiny_0.png");
  EXPECT_TRUE(page->valid());
  const auto& a = queue.quads()[0];
  const auto& b = queue.quads()[1];
  EXPECT_EQ(a.texture, page->id());
  // 'A' is 6 x 8 two pixels under the top of the 10 high line; 'B' is kerned one pixel left.
  EXPECT_EQ(loaders_fixture::centre(a), engine::Vec2(3, 4));
  EXPECT_EQ(loaders_fixture::centre(b), engine::Vec2(10, 4));
  for (const auto& v : a.v) EXPECT_EQ(v.color, (engine::Color4B{255, 0, 0, 128}));
  // The largest u and v over the corners give the glyph's far edge whatever order the corners come
  // in: 6 and 8 pixels into a page of 32 x 16.
  float uMax = 0, vMax = 0;
  for (const auto& v : a.v) uMax = std::max(uMax, v.u), vMax = std::max(vMax, v.v);
  EXPECT_FLOAT_EQ(uMax, 6.0f / 32);
  EXPECT_FLOAT_EQ(vMax, 8.0f / 16);
}

TEST_F(BitmapLabels, SetTextLaysOutAgain) {
  const auto label = BitmapLabel::create("A", kTiny);
  label->setText("A\nA\nA");
  EXPECT_EQ(label->text(), "A\nA\nA");
  EXPECT_EQ(label->contentSize(), Size(7, 30));
  EXPECT_EQ(drawn(*label).quads().size(), 3u);
}

// Three labels, each laid out twice, share one bad font, and the log still names it once. They are
// added to the scene so that the steps at the end draw them all.
TEST_F(BitmapLabels, AMissingOrBadFontDrawsNothingAndIsReportedOnce) {
  for (const char* file :
       {"fonts/no-such.fnt", "fonts/truncated.fnt", "fonts/pages-billion.fnt",
        "fonts/chars-billion.fnt", "fonts/huge-glyph.fnt", "fonts/not-a-number.fnt"}) {
    SCOPED_TRACE(file);
    for (int i = 0; i < 3; ++i) {
      const auto label = BitmapLabel::create("AB", file);
      ASSERT_TRUE(label);
      label->setText("BA");
      EXPECT_EQ(label->contentSize(), Size(0, 0));
      EXPECT_TRUE(drawn(*label).quads().empty());
      scene_->addChild(label);
    }
    EXPECT_EQ(problemsNaming(file), 1);
  }
  harness_.step(2);  // and the screen still draws
}

class TrueTypeLabels : public EngineTest {
 protected:
  TrueTypeLabels() : EngineTest("") {}  // the game's own fonts
  // The cast to a reference throws if the engine runs on another backend, so a wrong setup fails
  // the test instead of giving a false count.
  size_t backendTextures() {
    return dynamic_cast<engine::SdlBackend&>(engine().backend()).textureCount();
  }
};

TEST_F(TrueTypeLabels, RendersByFontNameOrFileName) {
  for (const char* font : {"Arial-Bold", "franklin-gothic.ttf"}) {
    SCOPED_TRACE(font);
    const auto label = TrueTypeLabel::create("LOADING...", font, 32);
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->texture());
    EXPECT_GT(label->contentSize().width, 32);
    EXPECT_GT(label->contentSize().height, 16);
    EXPECT_EQ(label->anchor(), engine::Vec2(0.5f, 0.5f));
  }
  EXPECT_EQ(engine().log().problemCount(), 0);
}

// The label owns one picture at a time, so twenty new texts leave the count where it was. Empty
// text gives the picture up: texture() is null and the count falls by one.
TEST_F(TrueTypeLabels, SetTextRendersAgainAndEmptyTextHasNoPicture) {
  const auto label = TrueTypeLabel::create("1", "Arial-Bold", 24);
  const float narrow = label->contentSize().width;
  const size_t live = backendTextures();
  label->setText("1000000");
  EXPECT_GT(label->contentSize().width, narrow);
  for (int i = 0; i < 20; ++i) label->setText(std::to_string(i));
  EXPECT_EQ(backendTextures(), live);  // each new picture replaces the old one
  label->setText("");
  EXPECT_EQ(label->texture(), nullptr);
  EXPECT_EQ(label->contentSize(), Size(0, 0));
  EXPECT_EQ(backendTextures(), live - 1);
}

TEST_F(TrueTypeLabels, RendersAgainWhenTheDrawingContextIsRebuilt) {
  const auto label = TrueTypeLabel::create("SCORE", "Arial-Bold", 24);
  // Kept for its address alone; it must not be read through after the reload, which replaces the
  // texture.
  const engine::Texture* before = label->texture();
  const engine::Size size = label->contentSize();
  const size_t live = backendTextures();
  engine().reloadGraphics();
  ASSERT_TRUE(label->texture());
  EXPECT_NE(label->texture(), before);
  EXPECT_EQ(label->contentSize(), size);
  EXPECT_EQ(backendTextures(), live);
}

TEST_F(TrueTypeLabels, AMissingFontIsReportedOnceAndShowsNothing) {
  const auto label = TrueTypeLabel::create("Hello", "No-Such-Font", 24);
  ASSERT_TRUE(label);
  label->setText("Again");
  EXPECT_EQ(label->texture(), nullptr);
  EXPECT_EQ(label->contentSize(), Size(0, 0));
  EXPECT_EQ(problemsNaming("fonts/No-Such-Font.ttf"), 1);
}

}  // namespace
