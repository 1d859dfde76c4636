/*
 * Builds a check box whose tap handler reads the box's state and passes it to the caller's
 * function, then puts it in the menu with its starting state.
 */
#include "menus/MenuSwitch.h"

namespace {

// Over the other items of the menu, and drawn larger than its pictures.
constexpr int kSwitchZ = 999;
constexpr float kSwitchScale = 1.4f;

}  // namespace

engine::RefPtr<CheckBoxMenuItem> MenuSwitch::add(engine::Menu& menu, const char* checked,
                                                 const char* unchecked, engine::Vec2 at, bool on,
                                                 std::function<void(bool on)> changed) {
  auto box = CheckBoxMenuItem::itemWithCheckedImage(
      checked, unchecked, [changed = std::move(changed)](engine::MenuItem* item) {
        changed(static_cast<CheckBoxMenuItem*>(item)->getIsChecked());
      });
  // Nothing has been added yet, so a failure leaves the menu unchanged.
  if (!box) return nullptr;
  menu.addItem(box, kSwitchZ);
  box->setPosition(at);
  box->setIsChecked(on);
  box->setScale(kSwitchScale);
  return box;
}
