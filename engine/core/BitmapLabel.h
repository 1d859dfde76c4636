#pragma once
// A line (or lines, split at '\n') of UTF-8 text in a bitmap font. The content size is the
// text's box; the default anchor is the centre. Characters the font lacks are skipped. The
// label's colour tint and opacity apply to its glyphs. A missing or bad font is logged once and
// the label draws nothing (content size 0).

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Texture.h"

namespace engine {

class BitmapLabel : public Node {
 public:
  static RefPtr<BitmapLabel> create(const std::string& text, const std::string& fntFile);
  bool initWithFont(const std::string& text, const std::string& fntFile);
  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  const std::string& fontFile() const { return fontFile_; }
  void draw(RenderQueue& queue, const Transform& world) override;

 protected:
  BitmapLabel() = default;

 private:
  template <class T, class... Args>
  friend RefPtr<T> makeRef(Args&&...);
  void layout();
  std::string text_;
  std::string fontFile_;
  struct Placed {
    RefPtr<Texture> picture;  // its id is read when drawing: reloads replace it
    Rect local;
    float uv[4];
  };
  std::vector<Placed> placed_;
};

}  // namespace engine
