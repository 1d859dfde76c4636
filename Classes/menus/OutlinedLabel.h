#pragma once
// A TrueType label drawn over an outline of itself in another colour, so that it reads on
// light and dark ground alike (the MP count over its bar, empty or full).

#include <string>

#include "engine/core/TrueTypeLabel.h"

class OutlinedLabel : public engine::TrueTypeLabel {
 public:
  static engine::RefPtr<OutlinedLabel> create(const std::string& text, const std::string& font,
                                              float size, engine::Color3B outline);
  void draw(engine::RenderQueue& queue, const engine::Transform& world) override;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  OutlinedLabel() = default;
  engine::Color3B outline_;
};
