/*
 * Draws one quad of the layer's size, with the colour and opacity read afresh at each draw, and
 * has BandFill continue the same quad into the bands when the layer asks for that.
 */
#include "engine/core/ColorLayer.h"

#include "engine/core/BandFill.h"
#include "engine/core/RenderQueue.h"

namespace engine {

namespace {

constexpr float kNoPicture[4] = {0, 0, 1, 1};

}  // namespace

RefPtr<ColorLayer> ColorLayer::create(Color4B color, Size size) {
  auto layer = makeRef<ColorLayer>();
  if (!layer || !layer->initWithColor(color, size)) return nullptr;
  return layer;
}

bool ColorLayer::initWithColor(Color4B color, Size size) {
  setContentSize(size);
  // The node keeps colour and opacity apart, so the alpha is split off here and draw() joins the
  // two again.
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

void ColorLayer::draw(RenderQueue& queue, const Transform& world) {
  const Size size = contentSize();
  const Color3B c = color();
  const Color4B colour{c.r, c.g, c.b, opacity()};
  queue.pushRect(world, Rect(0, 0, size.width, size.height), 0, kNoPicture, colour);
  if (fillsBands() != Bands::None)
    BandFill::continuePicture(queue, world, size, 0, kNoPicture, colour, BlendMode::Alpha,
                              fillsBands() == Bands::All);
}

}  // namespace engine
