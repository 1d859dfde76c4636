/*
 * Checks how particle settings are read from plist text into a `ParticleConfig`, or refused with a
 * reason. Fixture files go through `load`, while the clamping test writes its plist inline. Good
 * files are compared field by field, including the blend mode and the texture, which is either
 * named or embedded. Bad files run as one parameterised test that looks for a telling part of the
 * message.
 */
#include <gtest/gtest.h>

#include "engine/core/ParticleConfig.h"
#include "loaders_fixture.h"

using engine::BlendMode;
using engine::ParticleConfig;

namespace {

// An empty result means the file was refused, and `error` then holds the reason. The tests print
// it when a load they count on fails.
std::optional<ParticleConfig> load(const std::string& file, std::string& error) {
  return ParticleConfig::parse(loaders_fixture::text(file), error);
}

}  // namespace

TEST(ParticleConfigParse, ReadsAGravityEmitter) {
  std::string error;
  const auto c = load("particles/trail.plist", error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->mode, ParticleConfig::Mode::Gravity);
  EXPECT_EQ(c->maxParticles, 50);
  EXPECT_FLOAT_EQ(c->duration, -1);
  EXPECT_FLOAT_EQ(c->life, 0.5f);
  EXPECT_FLOAT_EQ(c->angle, 90);
  EXPECT_FLOAT_EQ(c->angleVariance, 10);
  EXPECT_FLOAT_EQ(c->speed, 120);
  EXPECT_FLOAT_EQ(c->gravity.y, -100);
  EXPECT_FLOAT_EQ(c->startSize, 8);
  EXPECT_FLOAT_EQ(c->endSize, 4);
  EXPECT_FLOAT_EQ(c->endSpin, 90);
  EXPECT_FLOAT_EQ(c->startColor.g, 0.8f);
  EXPECT_FLOAT_EQ(c->endColor.a, 0);
  EXPECT_FLOAT_EQ(c->sourcePositionVariance.x, 2);
  EXPECT_EQ(c->blend, BlendMode::Additive);  // GL_SRC_ALPHA / GL_ONE
  EXPECT_EQ(c->textureFileName, "spark.png");
  EXPECT_TRUE(c->textureImageData.empty());
}

TEST(ParticleConfigParse, ReadsARadialEmitter) {
  std::string error;
  const auto c = load("particles/radial.plist", error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->mode, ParticleConfig::Mode::Radial);
  EXPECT_FLOAT_EQ(c->maxRadius, 100);
  EXPECT_FLOAT_EQ(c->minRadius, 10);
  EXPECT_FLOAT_EQ(c->rotatePerSecond, 180);
  EXPECT_EQ(c->blend, BlendMode::AdditivePremultiplied);  // GL_ONE / GL_ONE
}

TEST(ParticleConfigParse, InflatesTheEmbeddedPicture) {
  std::string error;
  const auto c = load("particles/burst.plist", error);
  ASSERT_TRUE(c) << error;
  // The picture embedded in burst.plist is this same file, so the decoded bytes must equal it
  // exactly, not merely decode as some picture.
  const std::string png = loaders_fixture::text("particles/spark.png");
  EXPECT_EQ(c->textureImageData, std::vector<unsigned char>(png.begin(), png.end()));
  EXPECT_EQ(c->blend, BlendMode::Alpha);  // GL_SRC_ALPHA / GL_ONE_MINUS_SRC_ALPHA
  EXPECT_FLOAT_EQ(c->duration, 0.2f);
}

TEST(ParticleConfigParse, ClampsABillionParticles) {
  std::string error;
  const auto c = load("particles/max-billion.plist", error);
  ASSERT_TRUE(c) << error;
  // Too large a count is lowered to the cap and the file still loads; it is not an error.
  EXPECT_EQ(c->maxParticles, ParticleConfig::kMaxParticles);
}

// Values out of range are pulled in rather than refused: red 7 becomes 1, a life of -3 and a count
// of -5 become 0, and a duration of -0.5 becomes -1, the value the endless trail uses.
TEST(ParticleConfigParse, ClampsValuesToSaneRanges) {
  std::string error;
  const auto c = ParticleConfig::parse(
      "<plist><dict><key>startColorRed</key><real>7</real><key>particleLifespan</key>"
      "<real>-3</real><key>maxParticles</key><real>-5</real><key>duration</key><real>-0.5</real>"
      "<key>speed</key><real>1e308</real></dict></plist>",
      error);
  ASSERT_TRUE(c) << error;
  EXPECT_FLOAT_EQ(c->startColor.r, 1);
  EXPECT_FLOAT_EQ(c->life, 0);
  EXPECT_EQ(c->maxParticles, 0);
  EXPECT_FLOAT_EQ(c->duration, -1);
  // 1e308 fits a double but not a float, where it would become infinity. The comparison fails for
  // infinity and for NaN alike.
  EXPECT_LE(c->speed, 1e6f);
}

// `reason` is a part of the expected message, not the whole of it.
struct BadPlist {
  const char* file;
  const char* reason;
};

class ParticleConfigRejects : public testing::TestWithParam<BadPlist> {};

TEST_P(ParticleConfigRejects, WithAReason) {
  std::string error;
  EXPECT_FALSE(load(GetParam().file, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The cases fail at different stages: the XML, the plist's shape, a number, the base64, the
// picture's data and its inflated size. Each must name its own cause.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, ParticleConfigRejects,
    testing::Values(BadPlist{"particles/truncated.plist", "not valid XML at byte"},
                    BadPlist{"particles/not-a-number.plist", "\"speed\" is not a number"},
                    BadPlist{"particles/bad-image.plist", "textureImageData"},
                    BadPlist{"particles/not-base64.plist", "textureImageData is not base64"},
                    BadPlist{"particles/image-bomb.plist", "more than 16 MiB"},
                    BadPlist{"particles/not-a-plist.plist", "no <plist><dict>"}));
