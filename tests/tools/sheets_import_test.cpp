// tools/sheets/import on sheets we wrote in the tools' formats: every frame comes out as the
// tool shows it (trim undone, rotation undone, pivot as anchor), tags play as in Aseprite,
// and what a sprite document cannot hold is refused with a reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Picture.h"
#include "SheetImporter.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SpriteDocument.h"
#include "engine/core/SpriteDocumentCache.h"
#include "harness/Harness.h"
#include "harness/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Converts sheets exported by TexturePacker and Aseprite into a sprite document plus atlas
// pictures, and compares the result with reference pictures. The fixture class holds the common
// path: run the importer into a scratch folder, parse the document it wrote, then compare a
// sprite's rectangle of the atlas pixel by pixel. One test goes further and draws a converted
// frame through the engine. The remaining tests feed broken, oversized, special or clashing inputs
// and look for the expected reason in the error text. Helpers that return values report failures
// without stopping, so a test may go on with an empty result.
std::string fixture(const std::string& name) {
  return std::string(KORVATH_TEST_FIXTURES) + "/sheets/" + name;
}

// A picture that fails to load is reported here and replaced by an empty one, because a function
// returning a value cannot use ASSERT.
sheets::Picture picture(const std::string& path) {
  std::string error;
  auto p = sheets::Picture::load(path, error);
  EXPECT_TRUE(p) << error;
  return p.value_or(sheets::Picture{});
}

// A file that cannot be opened gives an empty string, which shows up later as a parse failure.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SheetsImport : public testing::Test {
 protected:
  // Converts `inputs` into <scratch>/out.pshs and reads the document back.
  engine::SpriteDocument convert(const std::vector<std::string>& inputs) {
    sheets::ImportOptions options;
    // Inputs are names of fixtures, not paths; tests that need other files call the importer
    // themselves.
    for (const auto& input : inputs) options.inputs.push_back(fixture(input));
    options.output = (scratch_.path() / "out.pshs").string();
    std::string error;
    EXPECT_TRUE(sheets::SheetImporter::run(options, error)) << error;
    // The document is read back from disk, so writing and parsing are tested together.
    auto doc = engine::SpriteDocument::parse(readAll(options.output), error);
    EXPECT_TRUE(doc) << error;
    return doc.value_or(engine::SpriteDocument{});
  }
  // The sprite's rectangle of its atlas equals the picture the tool shows for it.
  void expectFrame(const engine::SpriteDocument& doc, const std::string& sheet,
                   const std::string& sprite, const std::string& expected) {
    SCOPED_TRACE(sheet + " / " + sprite);
    // An unknown sheet or sprite makes at() throw, which googletest reports as a failure of the
    // test.
    const auto& s = doc.sheets.at(sheet);
    const engine::DocumentSprite& r = s.sprites.at(sprite);
    // The image name in the document is relative to the document's own folder.
    const sheets::Picture atlas = picture((scratch_.path() / s.image).string());
    const sheets::Picture want = picture(fixture("expected/" + expected));
    // Sizes come first because the loops below take their bounds from the expected picture. A
    // failed ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_EQ(r.rect.size.width, want.width());
    ASSERT_EQ(r.rect.size.height, want.height());
    const int x0 = static_cast<int>(r.rect.origin.x), y0 = static_cast<int>(r.rect.origin.y);
    // Differences are counted, so a wrong frame gives one failure and not one for each pixel.
    int wrong = 0;
    for (int y = 0; y < want.height(); ++y)
      for (int x = 0; x < want.width(); ++x) wrong += atlas.at(x0 + x, y0 + y) != want.at(x, y);
    EXPECT_EQ(wrong, 0);
  }
  // Converting `json`, written as <folder>/sheet.json, fails for `reason` and writes nothing.
  void expectRefused(const fs::path& folder, const std::string& json, const std::string& reason) {
    const fs::path input = folder / "sheet.json";
    std::ofstream(input) << json;
    sheets::ImportOptions options;
    options.inputs = {input.string()};
    // A name of its own, so the checks below cannot be misled by the output of a conversion that
    // worked.
    options.output = (scratch_.path() / "bad.pshs").string();
    std::string error;
    EXPECT_FALSE(sheets::SheetImporter::run(options, error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    // The message must name the input too, since one call may convert several files.
    EXPECT_NE(error.find("sheet.json"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(options.output));
    EXPECT_FALSE(fs::exists(scratch_.path() / "bad.png"));
  }
  // googletest builds a new fixture object for each test, so no test sees another's files.
  ScratchFolder scratch_;
};

TEST_F(SheetsImport, TexturePackerFramesComeOutWholeAndUpright) {
  // The same sprites in TexturePacker's two JSON layouts, with frames keyed by name and with
  // frames as an array.
  for (const char* input : {"packed-hash.json", "packed-array.json"}) {
    SCOPED_TRACE(input);
    // The sheet is named after the input file without its extension, so packed-hash.json becomes
    // packed-hash.
    const std::string sheet = fs::path(input).stem().string();
    const auto doc = convert({input});
    const auto& sprites = doc.sheets.at(sheet).sprites;
    EXPECT_EQ(doc.sheets.at(sheet).image, "out.png");
    // The repeated coin counts as a sprite of its own, although it adds no pixels.
    ASSERT_EQ(sprites.size(), 4u);
    expectFrame(doc, sheet, "hero/idle.png", "idle.png");  // trimmed
    expectFrame(doc, sheet, "hero/jump.png", "jump.png");  // trimmed and rotated
    expectFrame(doc, sheet, "coin.png", "coin.png");
    // Pivots are measured from the top; anchors from the bottom.
    EXPECT_EQ(sprites.at("hero/idle.png").anchor, engine::Vec2(0.25f, 0.25f));
    // Zero is the bottom edge, which the tool writes as a pivot y of 1.
    EXPECT_EQ(sprites.at("coin.png").anchor, engine::Vec2(0.5f, 0));
    EXPECT_EQ(sprites.at("hero/jump.png").anchor, engine::Vec2(0.5f, 0.5f));
    // A repeated frame shares its pixels.
    EXPECT_EQ(sprites.at("coin-again.png").rect, sprites.at("coin.png").rect);
  }
}

TEST_F(SheetsImport, TexturePackerAnimationsLoopAtTheFrameRate) {
  const auto doc = convert({"packed-hash.json"});
  const auto& hop = doc.animations.at("hop");
  EXPECT_TRUE(hop.loop);
  ASSERT_EQ(hop.frames.size(), 3u);
  EXPECT_EQ(hop.frames[1].sprite, "hero/jump.png");
  // A tenth of a second for a frame is a rate of 10 frames per second.
  EXPECT_FLOAT_EQ(hop.frames[1].seconds, 0.1f);
}

TEST_F(SheetsImport, AsepriteTagsPlayAsAsepritePlaysThem) {
  const auto doc = convert({"walk.json"});
  // The lists hold source frame numbers in the order they must be played. An endless tag is stored
  // as one cycle with loop set, while a tag with a repeat count is written out pass by pass with
  // loop off.
  const struct {
    const char* tag;
    std::vector<int> frames;
    bool loop;
  } cases[] = {
      {"walk", {0, 1, 2, 3}, true},
      {"back", {2, 1}, true},
      {"bounce", {0, 1, 2, 1}, true},           // the turning frames once each
      {"sway", {3, 2, 1, 2}, true},             // ping-pong, starting from the end
      {"twice", {2, 3, 2, 3}, false},           // two passes, then the last frame holds
      {"swing", {0, 1, 2, 1, 0, 1, 2}, false},  // three passes, each one way
  };
  // The values are seconds, indexed by source frame, so a frame that is played twice keeps its own
  // duration both times.
  const float ms[] = {0.1f, 0.15f, 0.1f, 0.2f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const auto& animation = doc.animations.at(c.tag);
    EXPECT_EQ(animation.loop, c.loop);
    std::vector<int> got;
    for (const auto& f : animation.frames) {
      EXPECT_EQ(f.sheet, "walk");
      // Index 5 is the character after "walk ", and one digit is enough for frames 0 to 3.
      const int index = f.sprite[5] - '0';  // "walk N.aseprite"
      got.push_back(index);
      EXPECT_FLOAT_EQ(f.seconds, ms[index]);
    }
    EXPECT_EQ(got, c.frames);
  }
  for (int i = 0; i < 4; ++i)
    expectFrame(doc, "walk", "walk " + std::to_string(i) + ".aseprite",
                "walk" + std::to_string(i) + ".png");
}

TEST_F(SheetsImport, ABatchOfFilesBecomesOneDocumentWithASheetEach) {
  const auto doc = convert({"walk.json", "blink.json"});
  ASSERT_EQ(doc.sheets.size(), 2u);
  // A single input gives out.png; with several, the sheet's name is added so that the atlases do
  // not overwrite one another.
  EXPECT_EQ(doc.sheets.at("walk").image, "out-walk.png");
  EXPECT_EQ(doc.sheets.at("blink").image, "out-blink.png");
  expectFrame(doc, "blink", "blink 1.aseprite", "blink1.png");
  expectFrame(doc, "walk", "walk 3.aseprite", "walk3.png");
  // A file without tags plays whole, looping, under its sheet's name.
  const auto& blink = doc.animations.at("blink");
  EXPECT_TRUE(blink.loop);
  ASSERT_EQ(blink.frames.size(), 2u);
  EXPECT_FLOAT_EQ(blink.frames[0].seconds, 0.25f);
  // Tags of the other input stay in the same document beside blink.
  EXPECT_TRUE(doc.animations.count("walk"));
}

TEST_F(SheetsImport, TheEngineDrawsAConvertedFrameAsTheToolShowsIt) {
  // The returned document is not needed here, only the files that the engine will load.
  convert({"packed-hash.json"});
  harness::Options options;
  // Resource names now resolve in the scratch folder, where out.pshs and its atlas were just
  // written.
  options.resourceDir = scratch_.path().string();
  harness::Harness h(options);
  auto scene = engine::Scene::create();
  h.show(scene);
  const auto sprite =
      h.engine().documents().createSprite("out.pshs", "packed-hash", "hero/jump.png");
  sprite->setPosition(480, 320);  // anchored at its centre: 8 x 14 from (476, 313)
  scene->addChild(sprite);
  h.engine().draw();
  const sheets::Picture want = picture(fixture("expected/jump.png"));
  // A cast to a reference throws if the harness runs on another backend, so the test cannot go on
  // with a wrong one.
  auto& backend = dynamic_cast<engine::SdlBackend&>(h.engine().backend());
  int wrong = 0;
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x) {
      engine::Color4B got;
      // Scene y grows upward while pixel rows count down from the top of a 640 high screen. The
      // sprite's top edge is at 313 + 14 = 327, so its first row is 640 - 327 = 313.
      ASSERT_TRUE(backend.readPixel(476 + x, 640 - (313 + 14) + y, got));
      const uint32_t p = want.at(x, y);  // bytes R, G, B, A
      const int a = static_cast<int>(p >> 24);
      // What is left of a channel after blending over black: 200 at alpha 128 gives 200 * 128 /
      // 255 = 100.
      const auto seen = [&](int shift) { return static_cast<int>((p >> shift) & 0xFF) * a / 255; };
      // One step of difference is allowed, because blending may round differently from the integer
      // division above.
      wrong += std::abs(got.r - seen(0)) > 1 || std::abs(got.g - seen(8)) > 1 ||
               std::abs(got.b - seen(16)) > 1;
    }
  EXPECT_EQ(wrong, 0);
  // A correct picture is not enough: the engine must not have logged a problem on the way.
  EXPECT_EQ(h.engine().log().problemCount(), 0);
}

TEST_F(SheetsImport, RefusesWhatADocumentCannotHoldAndWritesNothing) {
  // The inside of a valid 4 x 4 frame without its braces, so that a case can append keys to it.
  const std::string frame =
      R"("frame":{"x":0,"y":0,"w":4,"h":4},"rotated":false,"trimmed":false,)"
      R"("spriteSourceSize":{"x":0,"y":0,"w":4,"h":4},"sourceSize":{"w":4,"h":4})";
  const std::string image = "\"" + fixture("blink.png") + "\"";  // 10 x 4
  const std::string meta = "\"meta\":{\"app\":\"x\",\"image\":" + image + "}";
  // Apart from the first, the cases take a sheet and spoil one thing. In the 10 x 4 picture, a
  // frame at x 8 with width 4 would end at 12. A sourceSize appended after the shared text
  // replaces the earlier one, so a 4 x 4 frame no longer fits into 2 x 2. With a single frame the
  // highest index is 0, so a tag reaching to 1 is out of range.
  const struct {
    std::string json;
    const char* reason;
  } cases[] = {
      {"{", "not valid JSON"},
      {"{\"frames\":{}," + meta + "}", "\"frames\" is missing or empty"},
      {"{\"frames\":{\"a\":{" + frame + "}}}", "\"meta\" is missing"},
      {"{\"textures\":[]," + meta + "}", "multi-texture"},
      {"{\"frames\":{\"a\":{" + frame + ",\"vertices\":[]}}," + meta + "}", "polygon mesh"},
      {"{\"frames\":{\"a\":{\"frame\":{\"x\":0.5,\"y\":0,\"w\":4,\"h\":4}}}," + meta + "}",
       "not a whole pixel"},
      {"{\"frames\":{\"a\":{\"frame\":{\"x\":8,\"y\":0,\"w\":4,\"h\":4}}}," + meta + "}",
       "lies outside the 10 x 4 atlas picture"},
      {"{\"frames\":{\"a\":{" + frame + ",\"sourceSize\":{\"w\":2,\"h\":2}}}," + meta + "}",
       "does not fit in \"sourceSize\""},
      {"{\"frames\":{\"a\":{" + frame + "}},\"animations\":{\"run\":[\"b\"]}," + meta + "}",
       "animation \"run\" names a frame the sheet lacks"},
      {"{\"frames\":{\"a\":{" + frame + "}},\"meta\":{\"image\":" + image +
           R"(,"frameTags":[{"name":"t","from":0,"to":1}]}})",
       "tag \"t\": \"to\" = 1 is out of range"},
      {"{\"frames\":{\"a\":{" + frame + "}},\"meta\":{\"image\":" + image +
           R"(,"frameTags":[{"name":"t","from":0,"to":0,"direction":"sideways"}]}})",
       "direction \"sideways\" is not known"},
      {"{\"frames\":{\"a\":{" + frame + "}}," + R"("meta":{"image":"../no-such.png"}})",
       "no-such.png"},
      {readAll(fixture("batch-same-tags.json")), "tag \"walk\" appears twice"},
  };
  // The sheets get a folder of their own, apart from the scratch folder where the output would
  // appear.
  fs::create_directories(scratch_.path() / "in");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Each call overwrites the sheet.json of the case before it.
    expectRefused(scratch_.path() / "in", c.json, c.reason);
  }
}

TEST_F(SheetsImport, LimitsAreCheckedBeforeAnythingIsBuilt) {
  // The generated sheets name their pictures without a folder, so the pictures must lie beside
  // them.
  fs::copy_file(fixture("blink.png"), scratch_.path() / "blink.png");
  fs::copy_file(std::string(KORVATH_TEST_FIXTURES) + "/pictures/claims-30000.png",
                scratch_.path() / "huge.png");
  // A single pixel of the atlas that claims a source of 8192 x 8192. The offset moves it by one
  // for each frame, so no two frames are the same and none can pass as a repeat of another.
  const auto frame = [](int i, int offset) {
    return "\"f" + std::to_string(i) + "\":{\"frame\":{\"x\":0,\"y\":0,\"w\":1,\"h\":1}," +
           "\"spriteSourceSize\":{\"x\":" + std::to_string(offset) +
           ",\"y\":0,\"w\":1,\"h\":1},\"sourceSize\":{\"w\":8192,\"h\":8192}}";
  };
  // Without a third argument the sheet has an empty tag list.
  const auto sheet = [](const std::string& frames, const std::string& image,
                        const std::string& tags = "[]") {
    return "{\"frames\":{" + frames + "},\"meta\":{\"image\":\"" + image +
           "\",\"frameTags\":" + tags + "}}";
  };
  std::string bigFrames, manyFrames;
  // Each frame with its margins back has 67108864 pixels, so 25 of them come to about 1.7 billion.
  for (int i = 0; i < 25; ++i) bigFrames += (i ? "," : "") + frame(i, i);
  // These frames all use the same pixel and cost almost nothing by themselves. The load comes from
  // the tag: 10000 frames played 1000 times make 10 million, far above 108000.
  for (int i = 0; i < 10000; ++i)
    manyFrames += (i ? ",\"f" : "\"f") + std::to_string(i) +
                  "\":{\"frame\":{\"x\":0,\"y\":0,\"w\":1,\"h\":1}}";
  std::string tooManyFrames = manyFrames;
  // Indices 0 to 16384 make 16385 frames, one more than is allowed.
  for (int i = 10000; i < 16385; ++i)
    tooManyFrames +=
        ",\"f" + std::to_string(i) + "\":{\"frame\":{\"x\":0,\"y\":0,\"w\":1,\"h\":1}}";
  const struct {
    const char* name;
    std::string json;
    const char* reason;
  } cases[] = {
      // A few KB whose margins put back would take gigabytes.
      {"margins", sheet(bigFrames, "blink.png"), "the frames hold more pixels than an atlas"},
      {"repeats",
       sheet(manyFrames, "blink.png", R"([{"name":"t","from":0,"to":9999,"repeat":"1000"}])"),
       "the animations play more than 108000 frames"},
      {"frames", sheet(tooManyFrames, "blink.png"), "more than 16384 frames"},
      {"atlas", sheet(frame(0, 0), "huge.png"), "30000 x 30000 pixels, more than 8192 a side"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sheet is written into the scratch folder itself, next to the copied pictures.
    expectRefused(scratch_.path(), c.json, c.reason);
  }
}

TEST_F(SheetsImport, AnInputThatIsNotARegularFileIsRefusedAtOnce) {
  fs::create_directories(scratch_.path() / "folder.json");
  const fs::path fifo = scratch_.path() / "fifo.json";
  // Opening a FIFO for reading waits until someone writes to it, so the importer has to look at
  // the kind of file first or the test would hang.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // A sheet whose atlas picture is a FIFO.
  std::string json = readAll(fixture("blink.json"));
  // Nine is the length of "blink.png". The sheet stays valid and merely points to another picture
  // name.
  json.replace(json.find("blink.png"), 9, "atlas.png");
  std::ofstream(scratch_.path() / "atlas-fifo.json") << json;
  ASSERT_EQ(mkfifo((scratch_.path() / "atlas.png").c_str(), 0644), 0);
  // /dev/zero can be opened but has no end, so reading it whole would not finish. In the last row
  // the sheet is an ordinary file and its picture is the FIFO, so the error must name the picture.
  const struct {
    std::string input;
    const char* reason;
  } cases[] = {
      {(scratch_.path() / "folder.json").string(), "folder.json: is a folder, not a file"},
      {fifo.string(), "fifo.json: is not a regular file"},
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {(scratch_.path() / "atlas-fifo.json").string(), "atlas.png: is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    sheets::ImportOptions options;
    options.inputs = {c.input};
    options.output = (scratch_.path() / "out.pshs").string();
    std::string error;
    EXPECT_FALSE(sheets::SheetImporter::run(options, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(SheetsImport, RefusesClashesBetweenInputs) {
  // The same sheet twice: one name for two sheets, and its tags twice.
  fs::copy_file(fixture("walk.json"), scratch_.path() / "walk.json");
  // The picture goes along with each copy, so that the clash and not a missing picture stops the
  // import.
  fs::copy_file(fixture("walk.png"), scratch_.path() / "walk.png");
  fs::create_directories(scratch_.path() / "again");
  // Under another file name the sheets are walk and walk2, which do not clash, so the refusal has
  // to come from their tags.
  fs::copy_file(fixture("walk.json"), scratch_.path() / "again" / "walk2.json");
  fs::copy_file(fixture("walk.png"), scratch_.path() / "again" / "walk.png");
  const struct {
    std::vector<std::string> inputs;
    const char* reason;
  } cases[] = {
      {{fixture("walk.json"), (scratch_.path() / "walk.json").string()}, "a second input named"},
      {{fixture("walk.json"), (scratch_.path() / "again" / "walk2.json").string()},
       "animation \"walk\" comes from two inputs"},
  };
  for (const auto& c : cases) {
    sheets::ImportOptions options;
    options.inputs = c.inputs;
    options.output = (scratch_.path() / "clash.pshs").string();
    std::string error;
    EXPECT_FALSE(sheets::SheetImporter::run(options, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The first input is good by itself, yet a refused batch must leave no document behind.
    EXPECT_FALSE(fs::exists(options.output));
  }
}

}  // namespace
