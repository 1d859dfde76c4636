#pragma once
// A line (or lines, split at '\n') of text in a bitmap font. The content size is the text's
// box; the default anchor is the centre. Characters the font lacks are skipped.

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RenderQueue.h"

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
  void layout();
  std::string text_;
  std::string fontFile_;
  struct Placed {
    TextureId texture;
    Rect local;
    float uv[4];
  };
  std::vector<Placed> placed_;
};

}  // namespace engine
