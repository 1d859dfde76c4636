/*
 * Builds a toggle from two overlaid pictures and keeps its flag and their visibility in step. The
 * factory hands out an item only when both pictures loaded, which the state setter relies on, as
 * it uses them unchecked. A press flips the state before activation runs the handler.
 */
#include "services/CheckBoxMenuItem.h"

#include "engine/core/Sprite.h"

CheckBoxMenuItem::CheckBoxMenuItem() = default;
CheckBoxMenuItem::~CheckBoxMenuItem() = default;

engine::RefPtr<CheckBoxMenuItem> CheckBoxMenuItem::itemWithCheckedImage(
    const std::string& checked, const std::string& unchecked, Handler handler) {
  auto item = engine::makeRef<CheckBoxMenuItem>();
  if (item && !item->initWithCheckedImage(checked, unchecked, std::move(handler))) return nullptr;
  return item;
}

bool CheckBoxMenuItem::initWithCheckedImage(const std::string& checked,
                                            const std::string& unchecked, Handler handler) {
  checkedPicture_ = engine::Sprite::create(checked);
  uncheckedPicture_ = engine::Sprite::create(unchecked);
  if (!checkedPicture_ || !uncheckedPicture_) return false;
  // Each picture's lower-left corner sits on the item's origin; the checked one on top.
  for (const auto& picture : {uncheckedPicture_, checkedPicture_}) {
    const engine::Size size = picture->contentSize();
    picture->setAnchor({0.5f, 0.5f});
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture);
  }
  // The checked picture alone sets the item's size, so an unchecked picture of another size leaves
  // it unchanged.
  setContentSize(checkedPicture_->contentSize());
  setAnchor({0.5f, 0.5f});
  setHandler(std::move(handler));
  setEnabled(true);
  return true;
}

void CheckBoxMenuItem::setIsChecked(bool checked) {
  checked_ = checked;
  checkedPicture_->setVisible(checked);
  uncheckedPicture_->setVisible(!checked);
}

void CheckBoxMenuItem::pressed() {
  MenuItem::pressed();
  setIsChecked(!checked_);
}

// Goes straight to the base class's press, since this class's own would flip the state a second
// time.
void CheckBoxMenuItem::reentered() {
  MenuItem::pressed();
}

void CheckBoxMenuItem::activate() {
  MenuItem::activate();
}
