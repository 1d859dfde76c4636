// Every asset the game names exists and loads through the engine's own loaders, and every
// sheet, sprite and animation the game asks a sprite document for is in it. Driven by the
// manifest's tables, so a name added to them is checked without touching this file.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Backend.h"
#include "engine/core/BitmapFont.h"
#include "engine/core/FontCache.h"
#include "engine/core/Log.h"
#include "engine/core/ParticleConfig.h"
#include "engine/core/ResourceFile.h"
#include "engine/core/ShippedFile.h"
#include "engine/core/SpriteDocument.h"
#include "engine/core/SpriteDocumentCache.h"
#include "engine/core/TextureCache.h"
#include "harness/Harness.h"
#include "services/AssetManifest.h"

namespace assets {

// Failures name the file rather than dump its bytes.
void PrintTo(const File& file, std::ostream* out) {
  *out << file.name;
}

}  // namespace assets

namespace {

using assets::Kind;

// From space (32) to tilde (126), both ends included: the 95 characters the bitmap and TrueType
// fonts are held to.
constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;

// The loop counts in int and casts on appending, giving one string of 95 characters with the space
// first. checkTrueType renders it in a single call.
std::string printableAscii() {
  std::string text;
  for (int c = kFirstPrintable; c <= kLastPrintable; ++c) text += static_cast<char>(c);
  return text;
}

// Edges may touch: a sprite at x 60 with width 4 fits a page 64 wide, since 60 + 4 <= 64, while
// one at x 61 does not. An empty rect on the page passes too, which suits a glyph without ink such
// as the space.
bool inside(const engine::Rect& r, engine::Size page) {
  return r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= page.width &&
         r.origin.y + r.size.height <= page.height;
}

// A picture loads when the cache hands back a real texture, not the placeholder.
void expectPicture(engine::Engine& e, const std::string& file) {
  // The ASSERT stops a null texture from being dereferenced below. It leaves just this helper, so
  // the caller carries on with its remaining checks.
  const auto texture = e.textures().get(file);
  ASSERT_TRUE(texture);
  EXPECT_TRUE(texture->valid()) << file << " does not decode";
}

// SDL_mixer on the dummy driver: decodes a sound into memory, no device needed.
class Mixer {
 public:
  Mixer() {
    // SDL reads the driver hint while the audio subsystem starts, so it has to be set before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The && keeps Mix_OpenAudio from running when the subsystem did not start. The object is
    // built either way, so callers check open() before decoding.
    open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) == 0;
  }
  // The mixer runs on top of SDL's audio subsystem, so it is closed first.
  ~Mixer() {
    if (open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // A copy would close the mixer and quit the subsystem a second time.
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool open() const { return open_; }

  struct Decoded {
    float seconds = 0;
    int firstPeak = 0, lastPeak = 0;  // largest sample of the first and last frame
  };
  // Nothing when the file does not decode.
  std::optional<Decoded> decode(const std::string& path) const {
    // Mix_LoadWAV converts to the format the mixer was opened with, so it needs an open mixer, and
    // the buffer can then be read as interleaved 16-bit samples whatever the file held.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return std::nullopt;
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen counts bytes and a stereo frame takes 4 of them: 176400 bytes make 44100 frames, or one
    // second.
    const size_t frames = chunk->alen / (sizeof(int16_t) * kChannels);
    Decoded d;
    d.seconds = static_cast<float>(frames) / kRate;
    // With no frames there is no sample to read, and frames - 1 would wrap around because size_t
    // is unsigned. The peaks then stay 0.
    if (frames > 0) {
      for (int c = 0; c < kChannels; ++c) {
        // The sample is widened to int before abs, so -32768 becomes 32768 instead of overflowing.
        d.firstPeak = std::max(d.firstPeak, std::abs(pcm[c]));
        d.lastPeak = std::max(d.lastPeak, std::abs(pcm[(frames - 1) * kChannels + c]));
      }
    }
    // The result holds plain numbers and no pointer into the chunk, so the chunk can go now.
    Mix_FreeChunk(chunk);
    return d;
  }

 private:
  // Opening the mixer and the arithmetic in decode share these two constants; a change to one must
  // fit both uses.
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  bool open_ = false;
};

// A loop meets itself without a click when both ends sit near silence.
constexpr int kSeamPeak = 32768 / 50;

// Runs once per entry of the manifest's file table. ExistsAndLoads picks a check by the entry's
// kind, and the check functions report through gtest instead of returning a result.
class ManifestFile : public ::testing::TestWithParam<assets::File> {
 protected:
  // Where the file the game names is shipped (a picture as WebP, a sound as Ogg Vorbis).
  std::string path(const std::string& file) {
    return engine::ShippedFile::resolve(
        engine::ResourceFile::join(h.engine().textures().resourceDir(), file));
  }
  // A TrueType font named without an extension lives in fonts/ as <name>.ttf.
  std::string trueTypePath(const std::string& name) {
    // "title" becomes fonts/title.ttf, while a name with an extension is used as it stands. Both
    // still go through path().
    return std::filesystem::path(name).has_extension() ? path(name)
                                                       : path("fonts/" + name + ".ttf");
  }

  void checkFont(const std::string& name);
  void checkTrueType(const std::string& name);
  void checkParticle(const std::string& name);
  void checkSound(const std::string& name, float shortest, float longest, bool loops);
  void checkDocument(const std::string& name);

  // gtest builds the fixture anew for each test, so one file's engine is not shared with the next.
  harness::Harness h;
};

// Page names are relative to the font file, hence sibling(). Glyph boxes are measured against the
// page size the font data declares, not against the decoded pictures.
void ManifestFile::checkFont(const std::string& name) {
  const engine::BitmapFontData* font = h.engine().fonts().font(name);
  ASSERT_TRUE(font) << name << " does not parse";
  for (const std::string& page : font->pages)
    expectPicture(h.engine(), engine::ResourceFile::sibling(name, page));
  const engine::Size pageSize{static_cast<float>(font->scaleW), static_cast<float>(font->scaleH)};
  for (int c = kFirstPrintable; c <= kLastPrintable; ++c) {
    // Fatal, because at() below would throw for a missing character.
    ASSERT_TRUE(font->glyphs.contains(c)) << name << " lacks '" << static_cast<char>(c) << "'";
    const engine::Glyph& g = font->glyphs.at(c);
    // Even the space, which may have an empty box, must move the pen forward.
    EXPECT_GT(g.xAdvance, 0) << name << " '" << static_cast<char>(c) << "'";
    const engine::Rect box(float(g.x), float(g.y), float(g.width), float(g.height));
    EXPECT_TRUE(inside(box, pageSize))
        << name << " '" << static_cast<char>(c) << "' lies off its page";
  }
}

// Checks in two passes: the engine's backend renders the whole text, then SDL_ttf is asked about
// each character, since a successful render does not tell which glyphs the font lacks.
void ManifestFile::checkTrueType(const std::string& name) {
  const std::string file = trueTypePath(name);
  engine::Size size;
  std::string error;
  // A zero id means the render failed, with the reason in error.
  const engine::TextureId text =
      h.engine().backend().renderText(file, 24, printableAscii(), size, error);
  ASSERT_NE(text, 0u) << file << ": " << error;
  EXPECT_GT(size.width, 0);
  // No cache holds this texture, so it is destroyed by hand.
  h.engine().backend().destroyTexture(text);

  // SDL_ttf counts its initialisations, so this call and the TTF_Quit below form a pair of their
  // own, apart from the backend's use of the library.
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
  ASSERT_TRUE(font) << file;
  for (int c = kFirstPrintable; c <= kLastPrintable; ++c)
    EXPECT_TRUE(TTF_GlyphIsProvided(font, static_cast<Uint16>(c)))
        << file << " lacks '" << static_cast<char>(c) << "'";
  // A font has to be closed while the library is still up.
  TTF_CloseFont(font);
  TTF_Quit();
}

void ManifestFile::checkParticle(const std::string& name) {
  std::string error;
  const auto text = engine::ResourceFile::read(path(name), error);
  ASSERT_TRUE(text) << error;
  const auto config = engine::ParticleConfig::parse(*text, error);
  ASSERT_TRUE(config) << name << ": " << error;
  EXPECT_GT(config->maxParticles, 0);
  EXPECT_GT(config->life, 0);
  // An embedded picture takes precedence; the file name is looked at just when there is none, and
  // is then resolved beside the particle file.
  if (!config->textureImageData.empty()) {
    const auto texture = h.engine().textures().getFromMemory(name, config->textureImageData.data(),
                                                             config->textureImageData.size());
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->valid()) << name << "'s embedded picture does not decode";
  } else {
    ASSERT_FALSE(config->textureFileName.empty()) << name << " names no picture";
    expectPicture(h.engine(), engine::ResourceFile::sibling(name, config->textureFileName));
  }
}

// Both limits are in seconds and inclusive. The mixer is opened for this one call and closed on
// return.
void ManifestFile::checkSound(const std::string& name, float shortest, float longest, bool loops) {
  const Mixer mixer;
  ASSERT_TRUE(mixer.open()) << Mix_GetError();
  const auto decoded = mixer.decode(path(name));
  ASSERT_TRUE(decoded) << name << ": " << Mix_GetError();
  EXPECT_GE(decoded->seconds, shortest) << name;
  EXPECT_LE(decoded->seconds, longest) << name;
  // kSeamPeak is 655 by integer division, about 2% of full scale. Just the outermost frame at
  // either end is measured.
  if (loops) {
    EXPECT_LE(decoded->firstPeak, kSeamPeak) << name << " starts with a click";
    EXPECT_LE(decoded->lastPeak, kSeamPeak) << name << " ends with a click";
  }
}

void ManifestFile::checkDocument(const std::string& name) {
  const engine::SpriteDocument* doc = h.engine().documents().document(name);
  ASSERT_TRUE(doc) << name << " does not parse";
  // Sprites are measured against the size of the decoded picture, so an atlas that shrank without
  // its document being updated fails here.
  for (const auto& [sheetName, sheet] : doc->sheets) {
    const auto atlas = h.engine().textures().get(sheet.image);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->valid()) << name << " sheet " << sheetName << ": " << sheet.image;
    for (const auto& [spriteName, sprite] : sheet.sprites)
      EXPECT_TRUE(inside(sprite.rect, atlas->size()))
          << name << " " << sheetName << "/" << spriteName << " lies off " << sheet.image;
  }
  // Frames refer to sheets and sprites by name, so both lookups are needed to show that an
  // animation can be drawn.
  for (const auto& [animName, anim] : doc->animations) {
    EXPECT_FALSE(anim.frames.empty()) << name << " " << animName << " has no frames";
    for (const engine::DocumentFrame& frame : anim.frames) {
      EXPECT_GT(frame.seconds, 0) << name << " " << animName;
      const auto sheet = doc->sheets.find(frame.sheet);
      // Fatal, because the next check dereferences the iterator. It ends the whole document check
      // at the first unknown sheet.
      ASSERT_TRUE(sheet != doc->sheets.end()) << name << " " << animName << ": no " << frame.sheet;
      EXPECT_TRUE(sheet->second.sprites.contains(frame.sprite))
          << name << " " << animName << ": no " << frame.sheet << "/" << frame.sprite;
    }
  }
}

TEST_P(ManifestFile, ExistsAndLoads) {
  const assets::File& file = GetParam();
  const std::string name = file.name;
  const std::string onDisk = file.kind == Kind::TrueType ? trueTypePath(name) : path(name);
  ASSERT_TRUE(std::filesystem::is_regular_file(onDisk)) << onDisk << " is missing";
  // Taken after the engine has started, so the comparison at the end counts just what loading this
  // file added.
  const int problemsBefore = h.engine().log().problemCount();
  switch (file.kind) {
    case Kind::Picture:
      expectPicture(h.engine(), name);
      break;
    case Kind::Font:
      checkFont(name);
      break;
    case Kind::TrueType:
      checkTrueType(name);
      break;
    case Kind::Particle:
      checkParticle(name);
      break;
    case Kind::Sound:
      // Effects are short; the decoder may add a few milliseconds of padding.
      checkSound(name, 0.1f, 1.55f, false);
      break;
    case Kind::Music:
      checkSound(name, 30, 90, true);
      break;
    case Kind::Document:
      checkDocument(name);
      break;
  }
  // Catches a loader that logs a problem yet still returns something usable. It also runs after a
  // failed ASSERT inside a check, which returns from that function alone.
  EXPECT_EQ(h.engine().log().problemCount(), problemsBefore)
      << "loading " << name << " logged a problem";
}

// gtest accepts letters, digits and underscores in a test name, so "fonts/a.fnt" becomes
// "fonts_a_fnt". Names must stay unique: two files that differ just in punctuation would collide.
std::string testName(const ::testing::TestParamInfo<assets::File>& info) {
  std::string out;
  for (const char* c = info.param.name; *c; ++c)
    out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return out;
}

INSTANTIATE_TEST_SUITE_P(Catalog, ManifestFile, ::testing::ValuesIn(assets::kFiles), testName);

class ManifestDocument : public ::testing::Test {
 protected:
  const engine::SpriteDocument& document(const char* name) {
    const engine::SpriteDocument* doc = h.engine().documents().document(name);
    EXPECT_TRUE(doc) << name << " does not load";
    return doc ? *doc : empty_;
  }

  harness::Harness h;
  // A member rather than a local, because document() returns a reference to it.
  engine::SpriteDocument empty_;
};

TEST_F(ManifestDocument, HoldsEveryNamedSheet) {
  for (const assets::DocumentSheet& s : assets::kSheets)
    EXPECT_TRUE(document(s.document).sheets.contains(s.sheet))
        << s.document << " lacks sheet " << s.sheet;
}

TEST_F(ManifestDocument, HoldsEveryNamedSpriteInItsSheet) {
  for (const assets::DocumentSprite& s : assets::kSprites) {
    const auto& sheets = document(s.document).sheets;
    const auto sheet = sheets.find(s.sheet);
    // The sprite must be in the sheet the manifest pairs it with; the same name in another sheet
    // does not count. The end() test comes first to guard the dereference.
    EXPECT_TRUE(sheet != sheets.end() && sheet->second.sprites.contains(s.sprite))
        << s.document << " lacks sprite " << s.sprite << " in sheet " << s.sheet;
  }
}

TEST_F(ManifestDocument, HoldsEveryNamedAnimation) {
  for (const assets::DocumentAnimation& a : assets::kAnimations)
    EXPECT_TRUE(document(a.document).animations.contains(a.animation))
        << a.document << " lacks animation " << a.animation;
}

// Trails and exhaust stream for as long as their owner lives; the coin sparkle is a burst
// that must end by itself, since nothing removes it.
struct EmitterLife {
  const char* file;
  // True requires a duration above 0 and at most 1; false requires a negative one, which means
  // streaming without end. A duration of 0 fails either way.
  bool ends;
};

constexpr EmitterLife kEmitterLives[] = {
    {assets::kHeroEffectPlist, false}, {assets::kXaydaEffectPlist, false},
    {assets::kRocketDuoiPlist, false}, {assets::kEffectKhoi1Plist, false},
    {assets::kEffectCoinPlist, true},
};

// Needs no engine: the files are read straight from the resource folder and parsed, and no picture
// is loaded.
TEST(ManifestEmitter, EndsOnlyWhenItIsABurst) {
  for (const EmitterLife& e : kEmitterLives) {
    std::string error;
    const auto text =
        engine::ResourceFile::read(engine::ResourceFile::join(KORVATH_RESOURCES, e.file), error);
    ASSERT_TRUE(text) << error;
    const auto config = engine::ParticleConfig::parse(*text, error);
    ASSERT_TRUE(config) << e.file << ": " << error;
    if (e.ends) {
      EXPECT_GT(config->duration, 0) << e.file;
      EXPECT_LE(config->duration, 1) << e.file;
    } else {
      EXPECT_LT(config->duration, 0) << e.file << " should stream without end";
    }
  }
}

}  // namespace
