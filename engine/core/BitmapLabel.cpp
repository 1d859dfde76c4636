/*
 * Turns a string into textured quads, one for each glyph that has a picture, and queues them for
 * drawing. Choosing the font or a different text runs layout(), which decodes the string once and
 * rebuilds placed_; draw() only replays that list with the current colour and opacity. Layout
 * finds its font through Engine::get(), so the application must exist before a label is made.
 */
#include "engine/core/BitmapLabel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FontCache.h"

namespace engine {

namespace {

// Decodes the code point at `i` and moves past it; malformed bytes yield -1 (skipped).
int nextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  // The lead byte gives the number of continuation bytes; a stray continuation byte (0x80 to 0xBF)
  // gives -1.
  int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (length < 0 || lead >= 0xF8) return -1;
  // E2 82 AC has length 2, so the mask is 0x0F and cp goes 2, 130, 8364 (U+20AC).
  int cp = lead & (0x3F >> length);
  for (int k = 0; k < length; ++k) {
    // The offending byte is not consumed, so the next call starts on it and a valid character
    // there survives.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace

RefPtr<BitmapLabel> BitmapLabel::create(const std::string& text, const std::string& fntFile) {
  auto label = makeRef<BitmapLabel>();
  if (!label || !label->initWithFont(text, fntFile)) return nullptr;
  return label;
}

bool BitmapLabel::initWithFont(const std::string& text, const std::string& fntFile) {
  setAnchor({0.5f, 0.5f});
  text_ = text;
  fontFile_ = fntFile;
  layout();
  return true;
}

void BitmapLabel::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void BitmapLabel::layout() {
  placed_.clear();
  Engine& engine = Engine::get();
  FontCache::Face* face = engine.fonts().face(fontFile_);
  if (!face) {
    setContentSize({0, 0});
    return;
  }
  const BitmapFontData* font = face->data;

  // A trailing '\n' counts as a further line: "a\n" is two lines high.
  const int lines =
      text_.empty() ? 0 : 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
  const float height = static_cast<float>(lines * font->lineHeight);
  float width = 0, pen = 0, top = height;
  int previous = -1;
  for (size_t i = 0; i < text_.size();) {
    const int cp = nextCodePoint(text_, i);
    if (cp == '\n') {
      width = std::max(width, pen);
      pen = 0;
      top -= static_cast<float>(font->lineHeight);
      previous = -1;
      continue;
    }
    const auto found = font->glyphs.find(cp);
    // A skipped character leaves `previous` alone, so its neighbours kern as a pair.
    if (found == font->glyphs.end()) continue;
    const Glyph& g = found->second;
    if (const auto k = font->kerning.find({previous, cp}); k != font->kerning.end())
      pen += static_cast<float>(k->second);
    previous = cp;
    // A glyph without area, such as a space, gets no quad but still moves the pen.
    if (g.width > 0 && g.height > 0) {
      RefPtr<Texture> picture = engine.fonts().texture(*face, g);
      const float sw = picture->size().width, sh = picture->size().height;
      Placed p{
          picture,
          Rect(pen + static_cast<float>(g.xOffset), top - static_cast<float>(g.yOffset + g.height),
               static_cast<float>(g.width), static_cast<float>(g.height)),
          {g.x / sw, g.y / sh, (g.x + g.width) / sw, (g.y + g.height) / sh}};
      placed_.push_back(p);
    }
    pen += static_cast<float>(g.xAdvance);
  }
  width = std::max(width, pen);
  setContentSize({width, height});
}

void BitmapLabel::draw(RenderQueue& queue, const Transform& world) {
  const Color3B tint = color();
  const Color4B c{tint.r, tint.g, tint.b, opacity()};
  for (const auto& p : placed_) queue.pushRect(world, p.local, p.picture->id(), p.uv, c);
}

}  // namespace engine
