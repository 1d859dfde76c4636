/*
 * Exercises SpriteDocument::parse on text alone, with no engine, cache or textures. One test reads
 * a good document and checks its sheets, anchors and frames. Bad input comes in two ways, as
 * fixture files in a parameterized suite and as a table of inline JSON, and both demand the same
 * contract: a result that tests false and an error string containing the expected fragment.
 */
#include <gtest/gtest.h>

#include "engine/core/SpriteDocument.h"
#include "loaders_fixture.h"

using engine::SpriteDocument;

TEST(SpriteDocumentParse, ReadsSheetsSpritesAndAnimations) {
  std::string error;
  const auto doc = SpriteDocument::parse(loaders_fixture::text("sprites/parts.pshs"), error);
  // Stops with the parser's own error if the good document is refused, since everything below
  // reads through doc.
  ASSERT_TRUE(doc) << error;
  // Lookups use at, so a missing sheet, sprite or animation throws and fails the test instead of
  // quietly inserting an empty entry.
  const auto& sheet = doc->sheets.at("parts");
  EXPECT_EQ(sheet.image, "parts.png");
  EXPECT_EQ(sheet.sprites.at("blue").rect, engine::Rect(0, 16, 16, 16));
  EXPECT_EQ(sheet.sprites.at("red").anchor, engine::Vec2(0.5f, 0));
  EXPECT_EQ(sheet.sprites.at("green").anchor, engine::Vec2(0.5f, 0.5f));  // the default
  const auto& blink = doc->animations.at("blink");
  EXPECT_TRUE(blink.loop);
  ASSERT_EQ(blink.frames.size(), 2u);
  EXPECT_EQ(blink.frames[1].sprite, "green");
  // Frame times are seconds held as floats, so they are compared with a tolerance of a few
  // rounding units.
  EXPECT_FLOAT_EQ(blink.frames[1].seconds, 0.2f);
  EXPECT_FALSE(doc->animations.at("once").loop);
}

// Pairs a fixture with the part of the message that pinpoints its fault, such as the sprite, the
// field and the offending value.
struct BadDocument {
  const char* file;
  const char* reason;
};

class SpriteDocumentRejects : public testing::TestWithParam<BadDocument> {};

TEST_P(SpriteDocumentRejects, WithAReason) {
  std::string error;
  EXPECT_FALSE(SpriteDocument::parse(loaders_fixture::text(GetParam().file), error));
  // A fragment is enough to pass, so a message may gain detail but must keep these words.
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
  // Each document parses as JSON and fails on its structure: a wrong container type, an
  // unsupported version, an empty frame list, or an "ax" too large for a float. Adding a new
  // structural check to the parser calls for a row here.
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
  // The error string is fresh for each row, so a message left by an earlier row cannot satisfy a
  // later one.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SpriteDocument::parse(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}
