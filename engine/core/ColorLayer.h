#pragma once
// A layer filled with one colour (opacity from the colour's alpha).

#include "engine/core/Layer.h"

namespace engine {

class ColorLayer : public Layer {
 public:
  static RefPtr<ColorLayer> create(Color4B color, Size size);
  bool initWithColor(Color4B color, Size size);
  void draw(RenderQueue& queue, const Transform& world) override;

 protected:
  ColorLayer() = default;
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);
};

}  // namespace engine
