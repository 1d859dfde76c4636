/*
 * Tests sprite documents at two levels. SpriteDocument::parse turns JSON text into sheets, sprites
 * and animations, or gives back nothing and fills an error string; those tests need no engine. The
 * fixture tests go through the engine's document cache, which builds sprites and animations from
 * such files, takes their pictures from the texture cache and reports problems to the engine's
 * log. Several of them repeat a bad request and expect a usable fallback each time but a single
 * log line.
 */
#include <gtest/gtest.h>

#include "engine/core/Animation.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteDocument.h"
#include "engine/core/SpriteDocumentCache.h"
#include "engine/core/TextureCache.h"
#include "loaders_engine_fixture.h"
#include "loaders_fixture.h"

using engine::SpriteDocument;

TEST(SpriteDocumentParse, ReadsSheetsSpritesAndAnimations) {
  std::string error;
  const auto doc = SpriteDocument::parse(loaders_fixture::text("sprites/parts.pshs"), error);
  ASSERT_TRUE(doc) << error;
  const auto& sheet = doc->sheets.at("parts");
  EXPECT_EQ(sheet.image, "parts.png");
  EXPECT_EQ(sheet.sprites.at("blue").rect, engine::Rect(0, 16, 16, 16));
  EXPECT_EQ(sheet.sprites.at("red").anchor, engine::Vec2(0.5f, 0));
  EXPECT_EQ(sheet.sprites.at("green").anchor, engine::Vec2(0.5f, 0.5f));  // the default
  const auto& blink = doc->animations.at("blink");
  EXPECT_TRUE(blink.loop);
  // Stops on a wrong count, because the lines below index frame 1.
  ASSERT_EQ(blink.frames.size(), 2u);
  EXPECT_EQ(blink.frames[1].sprite, "green");
  EXPECT_FLOAT_EQ(blink.frames[1].seconds, 0.2f);
  EXPECT_FALSE(doc->animations.at("once").loop);
}

// A fixture file and a fragment its error must contain. The fragments name the sprite, field or
// frame at fault, so an error that merely says the file is bad does not pass.
struct BadDocument {
  const char* file;
  const char* reason;
};

class SpriteDocumentRejects : public testing::TestWithParam<BadDocument> {};

TEST_P(SpriteDocumentRejects, WithAReason) {
  std::string error;
  EXPECT_FALSE(SpriteDocument::parse(loaders_fixture::text(GetParam().file), error));
  // Matches a substring, so the wording around the fragment may change freely; the full error is
  // printed when the fragment is absent.
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, SpriteDocumentRejects,
    testing::Values(
        BadDocument{"sprites/truncated.pshs", "not valid JSON"},
        BadDocument{"sprites/wrong-types.pshs", "sprite \"red\": \"w\" is not a number"},
        BadDocument{"sprites/huge-rect.pshs", "sprite \"green\": \"w\" = 9000 is out of range"},
        BadDocument{"sprites/negative-rect.pshs", "sprite \"blue\": \"x\" = -1 is out of range"},
        BadDocument{"sprites/unknown-sheet.pshs", "names unknown sheet \"nope\""},
        BadDocument{"sprites/unknown-sprite.pshs", "unknown sprite \"black\" of sheet \"parts\""},
        BadDocument{"sprites/negative-time.pshs", "animation \"blink\" frame 1: \"time\""},
        BadDocument{"sprites/no-sheets.pshs", "\"sheets\" is missing"},
        BadDocument{"sprites/loop-not-bool.pshs", "\"loop\" is not true or false"},
        BadDocument{"sprites/no-image.pshs", "\"image\" is missing or not a string"}));

TEST(SpriteDocumentParse, RejectsOddShapes) {
  // These rows are valid JSON with the wrong shape, so they get past the syntax check and reach
  // the structural ones. 1e300 is a legal JSON number but far beyond a float's limit of about
  // 3.4e38, so it must be refused before narrowing. Rows without "version" are still rejected for
  // their own fault, so leaving it out is not itself the error reported.
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {"[]", "not a JSON object"},
      {"{\"version\": 2, \"sheets\": {}}", "\"version\""},
      {"{\"sheets\": []}", "\"sheets\" is missing or not an object"},
      {"{\"sheets\": {\"s\": 3}}", "sheet \"s\" is not an object"},
      {"{\"sheets\": {\"s\": {\"image\": \"a.png\", \"sprites\": {\"p\": []}}}}",
       "sprite \"p\" is not an object"},
      {"{\"sheets\": {\"s\": {\"image\": \"a.png\", \"sprites\": {\"p\": {\"x\": 0, \"y\": 0, "
       "\"w\": 1, \"h\": 1, \"ax\": 1e300}}}}}",
       "\"ax\""},
      {"{\"sheets\": {}, \"animations\": {\"a\": {\"frames\": []}}}",
       "\"frames\" is missing, empty"},
      {"{\"sheets\": {}, \"animations\": {\"a\": {\"frames\": [7]}}}", "frame 0 is not an object"},
      {"{\"sheets\": {}, \"animations\": []}", "\"animations\" is not an object"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The inline JSON is printed on failure because the rows have no names of their own.
    EXPECT_FALSE(SpriteDocument::parse(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

using engine::Rect;
using engine::Vec2;
using loaders_fixture::EngineTest;

namespace {

constexpr const char* kParts = "sprites/parts.pshs";

class SpriteDocuments : public EngineTest {
 protected:
  engine::SpriteDocumentCache& documents() { return engine().documents(); }
};

TEST_F(SpriteDocuments, ASpriteShowsItsRectangleOfTheAtlasWithItsAnchor) {
  const struct {
    const char* sprite;
    Rect rect;
    Vec2 anchor;
  } cases[] = {{"red", Rect(0, 0, 16, 16), Vec2(0.5f, 0)},
               {"green", Rect(16, 0, 16, 16), Vec2(0.5f, 0.5f)},
               {"white", Rect(16, 16, 16, 16), Vec2(0, 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    const auto sprite = documents().createSprite(kParts, "parts", c.sprite);
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture());
    EXPECT_TRUE(sprite->texture()->valid());
    // Compares addresses, not contents: the sprite must hold the very texture the cache returns
    // for that path. The document names its image "parts.png", so this also shows the name being
    // taken relative to the document's folder.
    EXPECT_EQ(sprite->texture(), engine().textures().get("sprites/parts.png").get());
    EXPECT_EQ(sprite->textureRect(), c.rect);
    EXPECT_EQ(sprite->anchor(), c.anchor);
    EXPECT_EQ(sprite->contentSize(), engine::Size(16, 16));
  }
  // Checked after the loop, so one warning from any of the three sprites fails the test.
  EXPECT_EQ(engine().log().problemCount(), 0);
}

TEST_F(SpriteDocuments, AnUnknownNameGivesAPlaceholderSpriteAndOneLine) {
  const struct {
    const char* document;
    const char* sheet;
    const char* sprite;
    const char* named;
  } cases[] = {{kParts, "nope", "red", "no sheet \"nope\""},
               {kParts, "parts", "black", "no sprite \"black\""},
               {"sprites/no-such.pshs", "parts", "red", "sprites/no-such.pshs"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    // Asks three times so that a report made per request would count 3 instead of 1. Each answer
    // must still be a sprite with a texture, so callers need no null check for a mistyped name.
    for (int i = 0; i < 3; ++i) {
      const auto sprite = documents().createSprite(c.document, c.sheet, c.sprite);
      ASSERT_TRUE(sprite);
      ASSERT_TRUE(sprite->texture());
      EXPECT_FALSE(sprite->texture()->valid());
    }
    // Each row searches for text peculiar to its own fault, so the lines logged by earlier rows in
    // the same engine are not counted.
    EXPECT_EQ(problemsNaming(c.named), 1);
  }
}

TEST_F(SpriteDocuments, ABadDocumentIsReportedOnceWithItsReason) {
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {{"sprites/truncated.pshs", "not valid JSON"},
               {"sprites/wrong-types.pshs", "is not a number"},
               {"sprites/huge-rect.pshs", "out of range"},
               {"sprites/negative-rect.pshs", "out of range"},
               {"sprites/unknown-sheet.pshs", "unknown sheet"},
               {"sprites/unknown-sprite.pshs", "unknown sprite"},
               {"sprites/negative-time.pshs", "\"time\""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // One bad entry rejects the whole document: huge-rect.pshs is at fault in "green", yet nothing
    // of it is handed out. The three calls here all touch the same file, and together they may log
    // it once.
    EXPECT_EQ(documents().document(c.file), nullptr);
    EXPECT_TRUE(documents().createSprite(c.file, "parts", "red"));
    // An animation that cannot be loaded lasts 0 seconds, so code that waits for its duration does
    // not wait at all.
    EXPECT_EQ(documents().duration(c.file, "blink"), 0);
    EXPECT_EQ(problemsNaming(c.file), 1);
    EXPECT_TRUE(engine().log().contains(c.reason));
  }
}

TEST_F(SpriteDocuments, AMissingAtlasShowsThePlaceholderAndIsReportedOnce) {
  const auto a = documents().createSprite("sprites/missing-atlas.pshs", "parts", "red");
  const auto b = documents().createSprite("sprites/missing-atlas.pshs", "parts", "green");
  EXPECT_FALSE(a->texture()->valid());
  // The rectangle comes from the document, so it is right even though the picture is missing and
  // the placeholder is shown in its place.
  EXPECT_EQ(b->textureRect(), Rect(16, 0, 16, 16));
  // Two sprites share the missing atlas, and the failure is logged under the atlas's path rather
  // than the document's.
  EXPECT_EQ(problemsNaming("sprites/no-such-atlas.png"), 1);
}

TEST_F(SpriteDocuments, AnAnimationIsBuiltOnceAndKnowsItsDuration) {
  // The sum of the frame times: 0.1 s for the first frame and 0.2 s for the second.
  EXPECT_FLOAT_EQ(documents().duration(kParts, "blink"), 0.3f);
  EXPECT_FLOAT_EQ(documents().duration(kParts, "once"), 0.75f);
  const auto blink = documents().animation(kParts, "blink");
  ASSERT_TRUE(blink);
  // The same object must come back, so an animation is shared between the sprites that play it and
  // must not be changed for one of them.
  EXPECT_EQ(documents().animation(kParts, "blink"), blink);
  EXPECT_TRUE(blink->loops());
  ASSERT_EQ(blink->frames().size(), 2u);
  EXPECT_EQ(blink->frames()[1].rect, Rect(16, 0, 16, 16));
  EXPECT_EQ(blink->frames()[0].anchor, Vec2(0.5f, 0));
  EXPECT_TRUE(blink->frames()[0].texture->valid());
}

TEST_F(SpriteDocuments, PlayingAnAnimationStepsThroughItsFrames) {
  const auto sprite = documents().createSprite(kParts, "parts", "red");
  scene_->addChild(sprite);
  documents().playAnimation(sprite.get(), kParts, "blink");
  // Frame 0 covers 0 to 0.1 s and frame 1 covers 0.1 to 0.3 s. The advances add up to 0.05, 0.15
  // and 0.35 s; the last is 0.05 s into the second round. Each lands well inside a frame, so
  // rounding at a frame edge cannot sway the result.
  harness_.advance(0.05f);
  EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 16, 16));
  harness_.advance(0.1f);
  EXPECT_EQ(sprite->textureRect(), Rect(16, 0, 16, 16));
  harness_.advance(0.2f);  // looped back to the first frame
  EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 16, 16));

  documents().playAnimation(sprite.get(), kParts, "once");
  // Two seconds is well past the 0.75 s this animation lasts, so one that looped or cleared its
  // rectangle at the end would be likely to show here.
  harness_.advance(2);
  EXPECT_EQ(sprite->textureRect(), Rect(16, 16, 16, 16));  // holds the last frame
}

TEST_F(SpriteDocuments, AnUnknownAnimationLeavesTheSpriteAsItIs) {
  const auto sprite = documents().createSprite(kParts, "parts", "green");
  scene_->addChild(sprite);
  documents().playAnimation(sprite.get(), kParts, "blink");
  // Remembered by address: a failed request must neither stop nor restart what is already playing.
  engine::Animation* playing = sprite->animation();
  for (int i = 0; i < 3; ++i) documents().playAnimation(sprite.get(), kParts, "no-such-anim");
  // A null sprite is accepted and ignored, even with a valid animation name.
  documents().playAnimation(nullptr, kParts, "blink");
  EXPECT_EQ(sprite->animation(), playing);
  EXPECT_EQ(documents().animation(kParts, "no-such-anim"), nullptr);
  EXPECT_EQ(documents().duration(kParts, "no-such-anim"), 0);
  // Five requests named the animation by now, three to play it, one to fetch it and one for its
  // duration, and they share a single report.
  EXPECT_EQ(problemsNaming("no-such-anim"), 1);
}

}  // namespace
