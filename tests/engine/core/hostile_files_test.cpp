// Asset files that an accident or an attacker put among the resources: pictures whose headers
// claim sizes no decoder should allocate for, and FIFOs or devices where a file should be.
// Each is refused with one line naming it, at once (a FIFO must not block the start), and the
// game goes on with its placeholder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FontCache.h"
#include "engine/core/ParsedFileCache.h"
#include "engine/core/ParticleConfig.h"
#include "engine/core/ParticleEmitter.h"
#include "engine/core/SpriteDocumentCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TrueTypeLabel.h"
#include "harness/ScratchFolder.h"
#include "loaders_engine_fixture.h"
#include "loaders_fixture.h"

namespace {

constexpr const char* kTooLarge = "30000 x 30000 pixels, more than 8192 a side";

class HostileFiles : public loaders_fixture::EngineTest {
 protected:
  // A FIFO nobody writes to, in the scratch folder: opening it to read would wait for ever.
  std::string fifo(const std::string& name) {
    const std::string path = (scratch_.path() / name).string();
    EXPECT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    return path;
  }
  int linesWith(const std::string& part) {
    int n = 0;
    for (const auto& line : engine().log().lines()) n += line.find(part) != std::string::npos;
    return n;
  }
  ScratchFolder scratch_;
};

TEST_F(HostileFiles, APictureClaimingMoreThan8192ASideIsRefusedBeforeItIsDecoded) {
  for (const char* file : {"pictures/claims-30000.png", "pictures/claims-30000.jpg"}) {
    SCOPED_TRACE(file);
    const auto texture = engine().textures().get(file);
    EXPECT_FALSE(texture->valid());
    EXPECT_EQ(problemsNaming(file), 1);
  }
  EXPECT_EQ(linesWith(kTooLarge), 2);
}

TEST_F(HostileFiles, AParticleFilesEmbeddedPictureClaimingHugeSizesIsRefused) {
  // Under a hundred bytes of gzip that a decoder would turn into a 3.6 GB picture.
  auto emitter = engine::ParticleEmitter::create("particles/huge-embedded.plist");
  scene_->addChild(emitter);
  harness_.advance(0.2f);
  EXPECT_EQ(problemsNaming("particles/huge-embedded.plist"), 1);
  EXPECT_EQ(linesWith(kTooLarge), 1);
}

TEST_F(HostileFiles, AFontPageClaimingHugeSizesIsRefusedAndItsTextDrawsNothing) {
  engine::FontCache::Face* face = engine().fonts().face("fonts/huge-page.fnt");
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(face->pages.size(), 1u);
  EXPECT_FALSE(face->pages[0].picture->valid());
  EXPECT_EQ(problemsNaming("fonts/huge-page_0.png"), 1);
  EXPECT_EQ(linesWith(kTooLarge), 1);
}

TEST_F(HostileFiles, AFifoOrADeviceInAnAssetsPlaceIsRefusedWithoutWaiting) {
  engine::Engine& e = engine();
  const struct {
    std::string file;
    std::function<void(const std::string&)> load;
  } cases[] = {
      {fifo("picture.png"), [&](const std::string& f) { e.textures().get(f); }},
      {"/dev/zero", [&](const std::string& f) { e.textures().get(f); }},
      {fifo("mask.png"),
       [&](const std::string& f) { e.textures().get(f, engine::PictureChannel::Red); }},
      {fifo("font.fnt"), [&](const std::string& f) { e.fonts().face(f); }},
      {fifo("sprites.pshs"), [&](const std::string& f) { e.documents().document(f); }},
      {fifo("effect.plist"), [&](const std::string& f) { e.particleConfigs().get(f); }},
      {fifo("label.ttf"), [&](const std::string& f) { engine::TrueTypeLabel::create("A", f, 20); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    c.load(c.file);
    EXPECT_EQ(problemsNaming(c.file), 1);
  }
  EXPECT_EQ(linesWith("is not a regular file"), static_cast<int>(std::size(cases)));
}

TEST_F(HostileFiles, AFontWhosePageIsAFifoStillStarts) {
  fifo("tiny_0.png");
  std::filesystem::copy_file(loaders_fixture::path("fonts/tiny.fnt"), scratch_.path() / "tiny.fnt");
  const std::string font = (scratch_.path() / "tiny.fnt").string();
  engine::FontCache::Face* face = engine().fonts().face(font);
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->pages[0].picture->valid());
  EXPECT_EQ(linesWith("tiny_0.png: is not a regular file"), 1);
}

}  // namespace
