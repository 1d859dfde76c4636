/*
 * Adds a small bitmap-font label to the given parent and also returns it, so callers that never
 * change the caption can drop the result.
 */
#include "menus/MenuCaption.h"

#include "services/AssetCatalog.h"

namespace {

constexpr float kCaptionScale = 0.6f;
constexpr int kCaptionZ = 20;

}  // namespace

engine::RefPtr<engine::BitmapLabel> MenuCaption::add(engine::Node& parent, const std::string& text,
                                                     engine::Vec2 at) {
  auto label = engine::BitmapLabel::create(text, assets::kHobo32Fnt);
  label->setScale(kCaptionScale);
  label->setPosition(at);
  parent.addChild(label, kCaptionZ);
  return label;
}
