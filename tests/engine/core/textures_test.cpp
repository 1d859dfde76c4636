#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "engine/core/TextureCache.h"
#include "loaders_engine_fixture.h"
#include "loaders_fixture.h"

using engine::Size;
using loaders_fixture::EngineTest;

namespace {

class Textures : public EngineTest {
 protected:
  engine::TextureCache& textures() { return engine().textures(); }
  size_t backendTextures() {
    // The cast is to a reference, so a backend of another type throws std::bad_cast instead of
    // yielding null.
    return dynamic_cast<engine::SdlBackend&>(engine().backend()).textureCount();
  }
};

TEST_F(Textures, APictureIsDecodedOnceAndShared) {
  const auto red = textures().get("pictures/red-2x2.png");
  ASSERT_TRUE(red);
  EXPECT_TRUE(red->valid());
  EXPECT_NE(red->id(), 0u);
  EXPECT_EQ(red->size(), Size(2, 2));
  EXPECT_TRUE(textures().contains("pictures/red-2x2.png"));
  // Counted after the first load, so a second decode would show as an extra backend texture even
  // if the cache returned the old object.
  const size_t live = backendTextures();
  EXPECT_EQ(textures().get("pictures/red-2x2.png"), red);
  EXPECT_EQ(backendTextures(), live);
}

TEST_F(Textures, ABadPictureIsReportedOnceAndShownAsTheChecker) {
  for (const char* file :
       {"pictures/missing.png", "pictures/not-a-picture.png", "pictures/truncated.png"}) {
    SCOPED_TRACE(file);
    const auto first = textures().get(file);
    const auto second = textures().get(file);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->valid());
    EXPECT_NE(first->id(), 0u);  // it still draws: magenta checks
    EXPECT_EQ(first->size(), Size(64, 64));
    EXPECT_EQ(second, first);
    EXPECT_EQ(problemsNaming(file), 1);
  }
}

TEST_F(Textures, APictureHeldInMemoryDecodesUnderItsKey) {
  const std::string png = loaders_fixture::text("pictures/red-2x2.png");
  const auto bytes = reinterpret_cast<const unsigned char*>(png.data());
  const auto t = textures().getFromMemory("embedded:red", bytes, png.size());
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->valid());
  EXPECT_EQ(t->size(), Size(2, 2));
  // The key alone identifies the picture here; asking again under it must give the same texture.
  EXPECT_EQ(textures().getFromMemory("embedded:red", bytes, png.size()), t);

  const std::string junk = "not a picture";
  const auto bad = textures().getFromMemory(
      "embedded:junk", reinterpret_cast<const unsigned char*>(junk.data()), junk.size());
  EXPECT_FALSE(bad->valid());
  EXPECT_EQ(problemsNaming("embedded:junk"), 1);
}

TEST_F(Textures, ReloadingRedecodesEveryPictureWithoutLeaking) {
  const auto red = textures().get("pictures/red-2x2.png");
  const std::string png = loaders_fixture::text("pictures/red-2x2.png");
  const auto kept = textures().getFromMemory(
      "embedded:red", reinterpret_cast<const unsigned char*>(png.data()), png.size());
  const auto missing = textures().get("pictures/missing.png");
  // The baseline is taken with all three textures alive, the failed one included, since its
  // checker also occupies a backend texture.
  const size_t live = backendTextures();
  textures().reloadAll();
  // Reloading twice catches a leak that grows with each round, and shows that reloaded textures
  // can be reloaded again.
  textures().reloadAll();
  EXPECT_EQ(textures().reloadCount(), 2);
  EXPECT_EQ(backendTextures(), live);
  // The references were taken before the reloads and are not fetched again, so a reload must renew
  // textures in place. The one from memory has no file to go back to, yet must come back as well.
  for (const auto& t : {red, kept}) {
    EXPECT_TRUE(t->valid());
    EXPECT_NE(t->id(), 0u);
    EXPECT_EQ(t->size(), Size(2, 2));
  }
  EXPECT_NE(missing->id(), 0u);
  EXPECT_EQ(problemsNaming("pictures/missing.png"), 1);  // not reported again
}

}  // namespace
