// Every blend mode reaches the screen as the GL blend factors it stands for, on the software
// renderer too, which has only some of them and builds the rest in passes.

#include <algorithm>
#include <cmath>
#include <functional>

#include "CoreStage.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderQueue.h"

namespace {

using engine::BlendMode;
using engine::Color4B;

constexpr Color4B kScreen{40, 80, 160, 255};
constexpr uint32_t kTexel = 0xC864FF80;  // 200, 100, 255, alpha 128
constexpr Color4B kTint{255, 128, 50, 204};

struct Channels {
  float r, g, b, a;  // 0..1
};

// The colour a quad brings: texel times vertex colour (a flat quad has only the vertex colour).
Channels source(bool textured) {
  const Channels tint{kTint.r / 255.f, kTint.g / 255.f, kTint.b / 255.f, kTint.a / 255.f};
  if (!textured) return tint;
  return {tint.r * 200 / 255.f, tint.g * 100 / 255.f, tint.b * 255 / 255.f, tint.a * 128 / 255.f};
}

struct Case {
  const char* name;
  BlendMode mode;
  // GL's result for one channel: source s, its alpha a, screen d.
  std::function<float(float s, float a, float d)> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class BackendBlend : public CoreStage, public testing::WithParamInterface<Case> {
 protected:
  engine::SdlBackend& backend() { return static_cast<engine::SdlBackend&>(h.engine().backend()); }

  // Fills the screen, then draws one 200 x 200 quad at the centre; `turn` starts its corners a
  // quarter round, as a sprite turned by 90 degrees has them.
  Color4B draw(BlendMode mode, engine::TextureId texture, bool turn) {
    engine::RenderQueue queue;
    static constexpr float kWhole[4] = {0, 0, 1, 1};
    queue.pushRect(engine::Transform::identity(), engine::Rect(0, 0, 960, 640), 0, kWhole, kScreen,
                   BlendMode::Opaque);
    queue.pushRect(engine::Transform::identity(), engine::Rect(380, 220, 200, 200), texture, kWhole,
                   kTint, mode);
    if (turn) {
      engine::Quad q = queue.quads().back();
      engine::Quad& last = const_cast<engine::Quad&>(queue.quads().back());
      for (int k = 0; k < 4; ++k) last.v[k] = q.v[(k + 1) % 4];
    }
    backend().render(queue, {0, 0, 0, 255});
    Color4B c;
    EXPECT_TRUE(backend().readPixel(480, 320, c));
    return c;
  }
};

TEST_P(BackendBlend, DrawsAsItsBlendFactors) {
  std::vector<uint32_t> pixels(16, kTexel);
  const engine::TextureId texture = backend().createTexture(pixels.data(), 4, 4);
  for (const bool textured : {true, false}) {
    for (const bool turn : {false, true}) {
      SCOPED_TRACE(std::string(textured ? "textured" : "flat") + (turn ? ", turned" : ""));
      const Color4B got = draw(GetParam().mode, textured ? texture : 0, turn);
      const Channels s = source(textured);
      const auto want = [&](float sc, uint8_t d) {
        return std::clamp(GetParam().expected(sc, s.a, d / 255.f), 0.f, 1.f) * 255;
      };
      EXPECT_NEAR(got.r, want(s.r, kScreen.r), 3);
      EXPECT_NEAR(got.g, want(s.g, kScreen.g), 3);
      EXPECT_NEAR(got.b, want(s.b, kScreen.b), 3);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BackendBlend,
    testing::Values(
        Case{"Alpha", BlendMode::Alpha,
             [](float s, float a, float d) { return s * a + d * (1 - a); }},
        Case{"Additive", BlendMode::Additive, [](float s, float a, float d) { return s * a + d; }},
        Case{"Premultiplied", BlendMode::Premultiplied,
             [](float s, float a, float d) { return s + d * (1 - a); }},
        Case{"AdditivePremultiplied", BlendMode::AdditivePremultiplied,
             [](float s, float, float d) { return s + d; }},
        Case{"Multiply", BlendMode::Multiply,
             [](float s, float a, float d) { return s * d + d * (1 - a); }},
        Case{"Modulate", BlendMode::Modulate, [](float s, float, float d) { return s * d; }},
        Case{"Opaque", BlendMode::Opaque, [](float s, float, float) { return s; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
