// Pictures of every pixel format reach the screen: a JPEG decodes to 24-bit RGB, which the
// software renderer used to crash on.

#include "CoreStage.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Sprite.h"
#include "services/AssetCatalog.h"

namespace {

class BackendPictures : public CoreStage, public testing::WithParamInterface<const char*> {};

TEST_P(BackendPictures, FullScreenBackdropIsDrawn) {
  auto backdrop = engine::Sprite::create(GetParam());
  backdrop->setPosition(480, 320);
  scene->addChild(backdrop);
  h.engine().draw();
  auto& backend = static_cast<engine::SdlBackend&>(h.engine().backend());
  engine::Color4B centre;
  ASSERT_TRUE(backend.readPixel(480, 320, centre));
  // The backdrop covers the black clear colour everywhere.
  EXPECT_GT(int(centre.r) + centre.g + centre.b, 0);
  EXPECT_EQ(backend.lastFrameStats().quads, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, BackendPictures,
                         testing::Values(assets::kSuvBg1Jpg, assets::kVidevoSuvBg1Png),
                         [](const auto& info) { return info.index == 0 ? "jpeg" : "png"; });

}  // namespace
