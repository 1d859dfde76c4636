#pragma once
// The fill of a gauge: a picture that slides along the gauge and is drawn only inside the
// gauge's window, so the part slid out of it never shows (nor past the screen's edge, in the
// band beside a view that keeps its proportions).

#include <string>

#include "engine/core/Sprite.h"

class GaugeBar : public engine::Sprite {
 public:
  // The picture `file`, drawn only inside `window` (design coordinates).
  static engine::RefPtr<GaugeBar> create(const std::string& file, engine::Rect window);
  void draw(engine::RenderQueue& queue, const engine::Transform& world) override;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  GaugeBar() = default;
  engine::Rect window_;
};
