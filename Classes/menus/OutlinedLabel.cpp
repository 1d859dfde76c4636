/*
 * Draws a label's own rendered texture eight times in the outline colour, each copy slightly
 * shifted, and then has the base class draw the text itself.
 */
#include "menus/OutlinedLabel.h"

#include <array>

namespace {

// The outline: the text's picture again, this far out in eight directions.
constexpr float kWidth = 2;
// 1.5 on both axes is about 2.12 from the centre, close to the 2 of the straight offsets, so the
// outline keeps nearly the same thickness all round.
constexpr float kDiagonal = 1.5f;
constexpr std::array<engine::Vec2, 8> kOffsets{{{kWidth, 0},
                                                {-kWidth, 0},
                                                {0, kWidth},
                                                {0, -kWidth},
                                                {kDiagonal, kDiagonal},
                                                {-kDiagonal, kDiagonal},
                                                {kDiagonal, -kDiagonal},
                                                {-kDiagonal, -kDiagonal}}};

}  // namespace

engine::RefPtr<OutlinedLabel> OutlinedLabel::create(const std::string& text,
                                                    const std::string& font, float size,
                                                    engine::Color3B outline) {
  auto label = engine::makeRef<OutlinedLabel>();
  // A failed font setup gives nullptr, so callers must test the result.
  if (!label || !label->initWithFont(text, font, size)) return nullptr;
  label->outline_ = outline;
  return label;
}

void OutlinedLabel::draw(engine::RenderQueue& queue, const engine::Transform& world) {
  const engine::Texture* picture = texture();
  // Without a texture, or with one of zero width, the outline is skipped; the width is a divisor
  // below.
  if (picture && picture->size().width > 0) {
    const engine::Rect shown = textureRect();
    const float w = picture->size().width, h = picture->size().height;
    // The edges of the shown part as fractions of the texture: 96 of 128 pixels from x 0 run from
    // 0 to 0.75.
    const float uv[4] = {shown.origin.x / w, shown.origin.y / h,
                         (shown.origin.x + shown.size.width) / w,
                         (shown.origin.y + shown.size.height) / h};
    // Taking the label's current opacity makes the outline fade along with the text.
    const engine::Color4B edge{outline_.r, outline_.g, outline_.b, opacity()};
    for (const engine::Vec2& at : kOffsets)
      queue.pushRect(world, engine::Rect(at.x, at.y, shown.size.width, shown.size.height),
                     picture->id(), uv, edge);
  }
  TrueTypeLabel::draw(queue, world);
}
