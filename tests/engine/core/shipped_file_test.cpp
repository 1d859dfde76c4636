/*
 * Checks that an asset asked for by its named file is still found when it ships in another format:
 * WebP for PNG, Ogg for MP3. Two tests call ShippedFile::resolve directly, one with a lookup over
 * an in-memory set and one against fixture files on disk. The last test sends such names through
 * the texture cache, sprite documents, font cache and particle emitter, so a loader that skips the
 * resolving step fails under its own trace label.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/FontCache.h"
#include "engine/core/ParticleEmitter.h"
#include "engine/core/ShippedFile.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteDocumentCache.h"
#include "engine/core/TextureCache.h"
#include "loaders_engine_fixture.h"

using engine::ShippedFile;

namespace {

TEST(ShippedFile, ANamedFileResolvesToItselfOrItsShippedForm) {
  // Each row is a whole file system in miniature, handed to resolve as a predicate. The extension
  // must be sought in the last path component: cutting "a.b/readme" at its last dot would give "a"
  // and wrongly match "a.webp".
  const struct {
    const char* named;
    std::set<std::string> there;
    const char* resolved;
  } cases[] = {
      {"hero.png", {"hero.png"}, "hero.png"},
      {"hero.png", {"hero.webp"}, "hero.webp"},
      {"hero.png", {"hero.png", "hero.webp"}, "hero.png"},  // the named form wins
      {"hero.png", {}, "hero.png"},                         // a report names what was asked
      {"Resources/sounds/button.mp3",
       {"Resources/sounds/button.ogg"},
       "Resources/sounds/button.ogg"},
      {"a.b/fire.mp3", {"a.b/fire.ogg"}, "a.b/fire.ogg"},
      {"home-bg1.jpg", {"home-bg1.webp"}, "home-bg1.jpg"},  // JPEG ships as it is named
      {"fonts/a.ttf", {"fonts/a.webp", "fonts/a.ogg"}, "fonts/a.ttf"},
      {"a.b/readme", {"a.webp", "a.ogg"}, "a.b/readme"},
      {"hero.png.bak", {"hero.webp"}, "hero.png.bak"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    EXPECT_EQ(ShippedFile::resolve(c.named, [&](const std::string& f) { return c.there.count(f); }),
              c.resolved);
  }
}

TEST(ShippedFile, LooksOnTheFileSystem) {
  const std::string folder = std::string(KORVATH_TEST_FIXTURES) + "/shipped/";
  EXPECT_EQ(ShippedFile::resolve(folder + "dot.png"), folder + "dot.webp");
  EXPECT_EQ(ShippedFile::resolve(folder + "tiny.fnt"), folder + "tiny.fnt");
  EXPECT_EQ(ShippedFile::resolve(folder + "gone.png"), folder + "gone.png");
}

// The fixtures name "dot.png" and "tiny_0.png"; only their WebP forms are there. Each loader
// meets its picture first in an engine of its own, so each finds it by itself.
TEST(ShippedAssets, EveryLoaderFindsAPictureShippedUnderItsNamedForm) {
  using engine::Engine;
  using engine::RefPtr;
  using engine::Texture;
  const struct {
    const char* loader;
    // A plain function pointer is enough because no lambda here captures; each receives its engine
    // as an argument.
    RefPtr<Texture> (*load)(Engine&);
    engine::Size size;
  } cases[] = {
      {"texture cache", [](Engine& e) { return e.textures().get("shipped/dot.png"); }, {4, 4}},
      {"sprite document",
       [](Engine& e) {
         const auto sprite = e.documents().createSprite("shipped/dot.pshs", "dots", "dot");
         return sprite ? RefPtr<Texture>(sprite->texture()) : RefPtr<Texture>();
       },
       {4, 4}},
      {"bitmap font page",
       [](Engine& e) {
         engine::FontCache::Face* face = e.fonts().face("shipped/tiny.fnt");
         // A missing face or an empty page list becomes an empty reference, so the caller's
         // ASSERT_TRUE reports it instead of the index running past the end.
         return face && !face->pages.empty() ? face->pages[0].picture : RefPtr<Texture>();
       },
       {32, 16}},
      {"particle texture",
       [](Engine& e) {
         const auto emitter = engine::ParticleEmitter::create("shipped/fountain.plist");
         // The cache is asked with contains first, since get would load the picture itself and
         // hide an emitter that never did.
         return emitter && e.textures().contains("shipped/dot.png")
                    ? e.textures().get("shipped/dot.png")
                    : RefPtr<Texture>();
       },
       {4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loader);
    harness::Harness h(loaders_fixture::withResources(KORVATH_TEST_FIXTURES));
    h.show(engine::Scene::create());
    const RefPtr<Texture> texture = c.load(h.engine());
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->valid());
    EXPECT_EQ(texture->size(), c.size);
    // Finding the shipped form must be silent: a loader that logs the absent PNG and then recovers
    // still fails.
    EXPECT_EQ(h.engine().log().problemCount(), 0);
  }
}

}  // namespace
