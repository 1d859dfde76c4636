#pragma once
// The small white words that name a control on the options screen.

#include <string>

#include "engine/core/BitmapLabel.h"

class MenuCaption {
 public:
  // Centred on `at` in `parent`.
  static engine::RefPtr<engine::BitmapLabel> add(engine::Node& parent, const std::string& text,
                                                 engine::Vec2 at);
};
