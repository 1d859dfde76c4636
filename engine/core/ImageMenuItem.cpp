/*
 * Stacks up to three sprites as children and shows exactly one of them. Each change of state goes
 * to MenuItem first and then to refresh(), which derives the visible picture from the item's
 * state.
 */
#include "engine/core/ImageMenuItem.h"

namespace engine {

RefPtr<ImageMenuItem> ImageMenuItem::create(const std::string& normal,
                                            const std::string& pressedPicture, Handler handler) {
  return create(normal, pressedPicture, "", std::move(handler));
}

RefPtr<ImageMenuItem> ImageMenuItem::create(const std::string& normal,
                                            const std::string& pressedPicture,
                                            const std::string& disabled, Handler handler) {
  auto item = makeRef<ImageMenuItem>();
  if (!item || !item->initWithImages(normal, pressedPicture, disabled, std::move(handler)))
    return nullptr;
  return item;
}

bool ImageMenuItem::initWithImages(const std::string& normal, const std::string& pressedPicture,
                                   const std::string& disabled, Handler handler) {
  setHandler(std::move(handler));
  normal_ = Sprite::create(normal);
  // Only the normal picture is required; either of the others may stay null, and shownPicture()
  // then falls back.
  if (!normal_) return false;
  if (!pressedPicture.empty()) pressed_ = Sprite::create(pressedPicture);
  if (!disabled.empty()) disabled_ = Sprite::create(disabled);
  // The normal picture sets the item's size, and the others are centred on it whatever their own
  // size.
  const Size size = normal_->contentSize();
  setContentSize(size);
  for (const RefPtr<Sprite>& picture : {normal_, pressed_, disabled_}) {
    if (!picture) continue;
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);
  }
  refresh();
  return true;
}

void ImageMenuItem::setEnabled(bool e) {
  MenuItem::setEnabled(e);
  // Comes after the base call because refresh() reads the state that call sets.
  refresh();
}

void ImageMenuItem::pressed() {
  MenuItem::pressed();
  refresh();
}

void ImageMenuItem::left() {
  MenuItem::left();
  refresh();
}

// A disabled item without a disabled picture shows "normal", even while it is selected.
const char* ImageMenuItem::shownPicture() const {
  if (!isEnabled() && disabled_) return "disabled";
  if (isEnabled() && isSelected() && pressed_) return "pressed";
  return "normal";
}

void ImageMenuItem::refresh() {
  // Held as a std::string so that the comparisons below compare text, not pointers.
  const std::string shown = shownPicture();
  normal_->setVisible(shown == "normal");
  if (pressed_) pressed_->setVisible(shown == "pressed");
  if (disabled_) disabled_->setVisible(shown == "disabled");
}

}  // namespace engine
