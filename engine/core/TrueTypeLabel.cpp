/*
 * A sprite whose texture is a picture of its text, made by the backend. Creation, setText() and
 * the return to the foreground all lead to render(), which builds a new picture from text_, font_
 * and size_ and hands it to the sprite base.
 */
#include "engine/core/TrueTypeLabel.h"

#include <cmath>

#include "engine/core/Animation.h"  // the sprite base ends its animation
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"

namespace engine {

namespace {

std::string fontFile(const std::string& font) {
  const auto slash = font.rfind('/');
  const auto dot = font.rfind('.');
  // A dot counts only after the last slash: "v1.2/title" has no extension and becomes
  // "fonts/v1.2/title.ttf".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return hasExtension ? font : "fonts/" + font + ".ttf";
}

}  // namespace

RefPtr<TrueTypeLabel> TrueTypeLabel::create(const std::string& text, const std::string& font,
                                            float size) {
  auto label = makeRef<TrueTypeLabel>();
  if (!label || !label->initWithFont(text, font, size)) return nullptr;
  return label;
}

TrueTypeLabel::~TrueTypeLabel() {
  // While the application is being torn down the notification centre goes with it.
  if (Application::instance()) Engine::get().notifications().removeObserver(this);
}

bool TrueTypeLabel::initWithFont(const std::string& text, const std::string& font, float size) {
  setAnchor({0.5f, 0.5f});
  // The text picture is not in the texture cache, so a reload of the cache misses it.
  Engine::get().notifications().addObserver(this, "event_come_to_foreground", [this] { render(); });
  // render() reads these fields, so they are set first. A font that fails still yields a label,
  // only without a picture.
  text_ = text;
  font_ = font;
  size_ = size;
  render();
  return true;
}

void TrueTypeLabel::setText(const std::string& text) {
  // Setting the same text again costs no rendering.
  if (text == text_) return;
  text_ = text;
  render();
}

void TrueTypeLabel::render() {
  Engine& engine = Engine::get();
  RefPtr<Texture> picture;
  if (!text_.empty()) {
    const std::string file = fontFile(font_);
    Size size;
    std::string error;
    const TextureId id = engine.backend().renderText(
        engine.resourcePath(file), static_cast<int>(std::lround(size_)), text_, size, error);
    if (id != 0) {
      picture = RefPtr<Texture>(new Texture(id, size, "text in " + file));
    } else if (!reported_) {
      reported_ = true;
      engine.log().warn("font " + file + ": " + error);
    }
  }
  // Empty text or a failed rendering passes a null picture and an empty rectangle, so the previous
  // text does not stay on show.
  setTexture(picture, picture ? Rect(0, 0, picture->size().width, picture->size().height) : Rect());
}

}  // namespace engine
