#pragma once
// A short red message at the screen centre that rises, fades out and removes itself. The
// menus show every refusal and every reward this way; messages do not wait for each other.

#include <string>

#include "engine/core/BitmapLabel.h"

class FloatingMessage : public engine::BitmapLabel {
 public:
  static engine::RefPtr<FloatingMessage> create(const std::string& text);

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  FloatingMessage() = default;
};
