// The .pex form of particle files: the same effect as its .plist twin, with the y axis of the
// editors that write it (pointing down) turned to ours; embedded textures and blend functions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ParticleEmitter.h"
#include "engine/core/Random.h"
#include "engine/core/TextureCache.h"
#include "loaders_engine_fixture.h"
#include "loaders_fixture.h"

using engine::BlendMode;
using engine::ParticleConfig;
using engine::ParticleEmitter;
using engine::RenderQueue;
using loaders_fixture::centre;
using loaders_fixture::EngineTest;

namespace {

// An `ASSERT` cannot be used in a function that returns a value. A failed load is therefore
// recorded with `EXPECT`, and the default config lets the caller go on without reading an empty
// optional.
ParticleConfig load(const std::string& file) {
  std::string error;
  auto config = ParticleConfig::parse(loaders_fixture::text(file), error);
  EXPECT_TRUE(config) << file << ": " << error;
  return config.value_or(ParticleConfig{});
}

// The same direction, whichever turn it is written with.
float degrees(float angle) {
  // `fmod` keeps the sign of its first argument, so one turn is added and the remainder taken
  // again: -300 stays -300, becomes 60 and stays 60, while 420 becomes 60, then 420, then 60.
  return std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
}

// Both files describe one effect, so the fields are compared with each other. Angles go through
// `degrees` because turning the y axis may leave them a whole turn apart.
TEST(ParticlePex, MeansWhatItsPlistTwinMeans) {
  const ParticleConfig plist = load("particles/fountain.plist");
  const ParticleConfig pex = load("particles/fountain.pex");
  EXPECT_FLOAT_EQ(degrees(pex.angle), degrees(plist.angle));  // 300 down is 60 up
  EXPECT_FLOAT_EQ(pex.angleVariance, plist.angleVariance);
  EXPECT_FLOAT_EQ(pex.gravity.y, plist.gravity.y);
  // The fixed value pins the sign: two files read upside down alike would still agree with each
  // other.
  EXPECT_FLOAT_EQ(pex.gravity.y, -200);
  EXPECT_FLOAT_EQ(pex.tangentialAcceleration, plist.tangentialAcceleration);
  EXPECT_FLOAT_EQ(pex.radialAcceleration, plist.radialAcceleration);
  EXPECT_FLOAT_EQ(pex.life, plist.life);  // "particleLifeSpan", spelt as the editors do
  EXPECT_FLOAT_EQ(pex.lifeVariance, plist.lifeVariance);
  EXPECT_FLOAT_EQ(pex.endSizeVariance, plist.endSizeVariance);
  EXPECT_FLOAT_EQ(pex.speed, plist.speed);
  EXPECT_FLOAT_EQ(pex.startSize, plist.startSize);
  EXPECT_FLOAT_EQ(pex.endSpin, plist.endSpin);
  EXPECT_FLOAT_EQ(pex.startColor.g, plist.startColor.g);
  EXPECT_FLOAT_EQ(pex.endColor.a, plist.endColor.a);
  EXPECT_FLOAT_EQ(pex.sourcePositionVariance.x, plist.sourcePositionVariance.x);
  EXPECT_EQ(pex.maxParticles, plist.maxParticles);
  EXPECT_EQ(pex.blend, plist.blend);
  EXPECT_EQ(pex.textureFileName, "spark.png");
}

// Turning the y axis over mirrors the picture, so angles and rotation change sign while lengths
// and times, such as the radius and the life, stay as written.
TEST(ParticlePex, ARadialEmitterTurnsTheOtherWay) {
  const ParticleConfig c = load("particles/swirl.pex");
  EXPECT_EQ(c.mode, ParticleConfig::Mode::Radial);
  EXPECT_FLOAT_EQ(c.rotatePerSecond, -120);  // clockwise on a screen whose y points down
  EXPECT_FLOAT_EQ(c.angle, -90);
  EXPECT_FLOAT_EQ(c.maxRadius, 80);
  EXPECT_FLOAT_EQ(c.life, 1);
  EXPECT_EQ(c.blend, BlendMode::Premultiplied);
}

TEST(ParticlePex, BlendFunctionsKeepTheirMeaning) {
  const struct {
    int source, destination;
    BlendMode expected;
  } cases[] = {
      {770, 771, BlendMode::Alpha},       {770, 1, BlendMode::Additive},
      {1, 771, BlendMode::Premultiplied}, {1, 1, BlendMode::AdditivePremultiplied},
      {1, 769, BlendMode::Screen},        {775, 1, BlendMode::Screen},
      {774, 771, BlendMode::Multiply},    {774, 0, BlendMode::Modulate},
      {0, 768, BlendMode::Modulate},      {1, 0, BlendMode::Opaque},
      {772, 773, BlendMode::Alpha},  // a pair we have no drawing for
  };
  // Each pair is written in both file forms and must give the same mode from either, so the plist
  // and pex readers cannot drift apart.
  for (const auto& c : cases) {
    const std::string s = std::to_string(c.source), d = std::to_string(c.destination);
    // Names the pair in a failure message, since the loop runs the same checks for all of them.
    SCOPED_TRACE(s + " / " + d);
    const std::string files[] = {
        "<plist><dict><key>blendFuncSource</key><integer>" + s +
            "</integer><key>blendFuncDestination</key><integer>" + d + "</integer></dict></plist>",
        "<particleEmitterConfig><blendFuncSource value=\"" + s +
            "\"/><blendFuncDestination value=\"" + d + "\"/></particleEmitterConfig>"};
    for (const auto& file : files) {
      std::string error;
      const auto config = ParticleConfig::parse(file, error);
      ASSERT_TRUE(config) << error;
      EXPECT_EQ(config->blend, c.expected);
    }
  }
}

TEST(ParticlePex, AnEmbeddedTextureIsInflatedAndATruncatedOneSaysSo) {
  const std::string png = loaders_fixture::text("particles/spark.png");
  // The inflated bytes must equal the picture file itself, byte for byte.
  EXPECT_EQ(load("particles/fountain-embedded.pex").textureImageData,
            std::vector<unsigned char>(png.begin(), png.end()));

  std::string error;
  EXPECT_FALSE(
      ParticleConfig::parse(loaders_fixture::text("particles/truncated-texture.pex"), error));
  EXPECT_NE(error.find("embedded texture: truncated base64"), std::string::npos) << error;

  // Cut at a whole group of four, the base64 looks complete but its gzip stops early.
  const std::string whole = loaders_fixture::text("particles/fountain-embedded.pex");
  // The 6 is the length of `data="`, so this is the index of the first base64 character.
  const size_t data = whole.find("data=\"") + 6;
  // Keeps 40 characters, ten whole groups that decode to 30 bytes, then goes on from the closing
  // quote. The XML stays well formed, so only the gzip stream inside is short.
  const std::string cut = whole.substr(0, data + 40) + whole.substr(whole.find('"', data));
  // Cleared so that the message of the first failure cannot satisfy the checks of the second.
  error.clear();
  EXPECT_FALSE(ParticleConfig::parse(cut, error));
  EXPECT_NE(error.find("embedded texture: truncated base64"), std::string::npos) << error;
  // The gzip header survives the cut, so blaming the format would mislead whoever has to mend the
  // file.
  EXPECT_EQ(error.find("not gzip"), std::string::npos) << error;
}

TEST(ParticlePex, APictureEmbeddedWithoutGzipIsTakenAsItIs) {
  // "iVBORw0KGgo=" is the PNG signature itself; the picture decoder judges the rest.
  std::string error;
  const auto c = ParticleConfig::parse(
      "<particleEmitterConfig><texture name=\"a.png\" data=\"iVBORw0KGgo=\"/>"
      "</particleEmitterConfig>",
      error);
  ASSERT_TRUE(c) << error;
  // Twelve base64 characters with one "=" decode to 3 x 3 - 1 = 8 bytes.
  EXPECT_EQ(c->textureImageData.size(), 8u);
  EXPECT_EQ(c->textureImageData[1], 'P');
}

// Runs an emitter from a file for a set time and hands back what it draws, so that two files can
// be compared quad by quad.
class PexEmitters : public EngineTest {
 protected:
  RenderQueue runFor(const std::string& file, float seconds) {
    // Seeded anew for each run, so both emitters get the same sequence of draws. Without this, the
    // variances would make even equal configs differ.
    engine().effectsRandom().seed(7);
    auto emitter = ParticleEmitter::create(file);
    emitter->setPosition(480, 320);
    // The emitter has to be in the scene for the harness to step it.
    scene_->addChild(emitter);
    harness_.advance(seconds);
    RenderQueue queue;
    emitter->draw(queue, emitter->nodeToWorld());
    // Taken out before the next run: an emitter still in the scene would go on drawing from the
    // shared effects generator and upset the sequence of the one after it.
    emitter->removeFromParent();
    return queue;
  }
};

TEST_F(PexEmitters, TheSameEffectDrawsTheSameFromEitherFile) {
  const RenderQueue plist = runFor("particles/fountain.plist", 0.5f);
  const RenderQueue pex = runFor("particles/fountain.pex", 0.5f);
  // Two empty queues would agree on everything, so there must be something to compare. The equal
  // sizes checked next make the shared index below valid.
  ASSERT_FALSE(plist.quads().empty());
  ASSERT_EQ(pex.quads().size(), plist.quads().size());
  float meanX = 0, meanY = 0;
  for (size_t i = 0; i < pex.quads().size(); ++i) {
    const auto a = centre(plist.quads()[i]), b = centre(pex.quads()[i]);
    // A small tolerance, because the angles may be a turn apart and their sines and cosines then
    // differ by rounding.
    EXPECT_NEAR(a.x, b.x, 0.05f);
    EXPECT_NEAR(a.y, b.y, 0.05f);
    EXPECT_EQ(plist.quads()[i].v[0].color, pex.quads()[i].v[0].color);
    // Each centre is added already divided by the count, so the sums end up as the mean position.
    meanX += b.x / static_cast<float>(pex.quads().size());
    meanY += b.y / static_cast<float>(pex.quads().size());
  }
  // Thrown up and to the right (60 degrees on our screen, whose y points up).
  EXPECT_GT(meanX, 490);
  // The emitter stands at 480, 320. The margin of 10 shows real movement, and an effect with its y
  // axis the wrong way round would end up below.
  EXPECT_GT(meanY, 330);
  EXPECT_EQ(engine().log().problemCount(), 0);
}

TEST_F(PexEmitters, ATruncatedEmbeddedTextureIsReportedOnceInPlainWords) {
  // `create` gives back an emitter even for a file it cannot use; that emitter is inactive, and
  // the reason goes to the log.
  const auto emitter = ParticleEmitter::create("particles/truncated-texture.pex");
  scene_->addChild(emitter);
  // Several steps, so that a report repeated on each step would show up in the count.
  harness_.step(3);
  EXPECT_FALSE(emitter->isActive());
  int lines = 0;
  for (const auto& line : engine().log().lines())
    lines += line.find("particles/truncated-texture.pex: embedded texture: truncated base64") !=
             std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
