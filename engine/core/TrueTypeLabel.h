#pragma once
// Text rendered by the backend from a TrueType font. A font named without an extension
// ("Arial-Bold") is looked up as fonts/<name>.ttf in the resources; a name with one
// ("franklin-gothic.ttf") as it stands. The label owns its text picture and renders it again
// on setText, and after a lost drawing context is rebuilt; empty text has no picture.
// Default anchor: centre.

#include <string>

#include "engine/core/Sprite.h"

namespace engine {

class TrueTypeLabel : public Sprite {
 public:
  static RefPtr<TrueTypeLabel> create(const std::string& text, const std::string& font, float size);
  ~TrueTypeLabel() override;
  bool initWithFont(const std::string& text, const std::string& font, float size);
  void setText(const std::string& text);
  const std::string& text() const { return text_; }

 protected:
  TrueTypeLabel() = default;

 private:
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);
  void render();
  std::string text_;
  std::string font_;
  float size_ = 0;
  bool reported_ = false;  // a font that cannot render is logged once per label
};

}  // namespace engine
