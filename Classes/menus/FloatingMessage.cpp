/*
 * Makes a scaled, coloured bitmap label with its whole life queued as one action sequence; the
 * caller only has to add it to a parent.
 */
#include "menus/FloatingMessage.h"

#include "engine/core/Act.h"
#include "services/AssetCatalog.h"

using engine::Act;

namespace {
constexpr float kScale = 0.6f;
constexpr engine::Vec2 kCentre{480, 320};
constexpr engine::Vec2 kRise{0, 100};
constexpr float kRiseSeconds = 1.0f;
constexpr float kFadeSeconds = 1.0f;
}  // namespace

engine::RefPtr<FloatingMessage> FloatingMessage::create(const std::string& text) {
  auto message = engine::makeRef<FloatingMessage>();
  if (!message || !message->initWithFont(text, assets::kFontComboFnt)) return nullptr;
  message->setScale(kScale);
  message->setColor({255, 0, 0});
  message->setPosition(kCentre);
  // The steps run in turn: y goes from 320 to 420 in the first second, then the fade takes
  // another. Removal stays last, or the message would vanish before it had been seen.
  message->runAction(Act::sequence(
      {Act::moveBy(kRiseSeconds, kRise), Act::fadeOut(kFadeSeconds), Act::removeSelf()}));
  return message;
}
