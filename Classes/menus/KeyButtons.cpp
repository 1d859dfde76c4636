/*
 * Shows one button per action, labelled with its current key, and lets the player assign another.
 * A tap runs choose, which marks the action in waiting_ and asks the engine's key bindings for the
 * next key; the answer arrives in chosen, which clears the mark and passes the key to KeyChoice.
 * The bindings themselves are not kept here: refresh rebuilds the labels from waiting_ and
 * KeyChoice, so it has to follow each change to either.
 */
#include "menus/KeyButtons.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/KeyBindings.h"
#include "menus/FloatingMessage.h"
#include "menus/MenuCaption.h"
#include "menus/SettingSwitches.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr std::array<Vec2, KeyChoice::kActions.size()> kPlaces{
    ButtonLayout::kOptionsKeyJump, ButtonLayout::kOptionsKeyAttack, ButtonLayout::kOptionsKeyStaff,
    ButtonLayout::kOptionsKeyPause};
constexpr Vec2 kCaptionAbove{0, 62};
// The key's name fills at most this much of its cap.
constexpr float kTextScale = 0.7f;
constexpr float kTextWidth = 148;
constexpr int kMessageZ = 50;

engine::KeyBindings& bindings() {
  return engine::Engine::get().keyBindings();
}

}  // namespace

RefPtr<KeyButtons> KeyButtons::create() {
  return engine::makeRef<KeyButtons>();
}

bool KeyButtons::init() {
  if (!Node::init()) return false;
  menu = engine::Menu::create();
  menu->setPosition(0, 0);
  addChild(menu);
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i] = engine::ImageMenuItem::create(assets::kButtonKeyPng, assets::kButtonKeySelPng,
                                               [this, i](engine::MenuItem*) { choose(i); });
    buttons[i]->setPosition(kPlaces[i]);
    menu->addItem(buttons[i]);
    const engine::Size cap = buttons[i]->contentSize();
    labels_[i] = engine::BitmapLabel::create("", assets::kHobo32Fnt);
    labels_[i]->setPosition(cap.width / 2, cap.height / 2 + 4);
    buttons[i]->addChild(labels_[i]);
    MenuCaption::add(*this, KeyChoice::kActions[i].title, kPlaces[i] + kCaptionAbove);
  }
  resetButton =
      engine::ImageMenuItem::create(assets::kButtonKeyresetPng, assets::kButtonKeyresetSelPng,
                                    [this](engine::MenuItem*) { reset(); });
  resetButton->setPosition(ButtonLayout::kOptionsKeyReset);
  menu->addItem(resetButton);
  MenuCaption::add(*this, "EVERY KEY", ButtonLayout::kOptionsKeyReset + kCaptionAbove);
  refresh();
  return true;
}

std::string KeyButtons::shown(size_t action) const {
  return labels_[action]->text();
}

void KeyButtons::choose(size_t action) {
  SettingSwitches::click();
  waiting_ = static_cast<int>(action);
  refresh();
  // The callback holds a plain this, so the wait must not outlive the node; cancel, also called
  // from onExit, withdraws it.
  bindings().awaitKey([this, action](const std::string& name) { chosen(action, name); });
}

void KeyButtons::chosen(size_t action, const std::string& name) {
  waiting_ = -1;
  // Escape leaves the old key in place, with no click and no message.
  if (name != "escape") {
    if (KeyChoice::choose(KeyChoice::kActions[action].key, name))
      SettingSwitches::click();
    else if (auto message = FloatingMessage::create(kRefusal))
      addChild(message, kMessageZ);
  }
  // Redraws the whole row, since taking a key can also change the action that had it.
  refresh();
}

bool KeyButtons::cancel() {
  if (!choosing()) return false;
  bindings().stopAwaiting();
  waiting_ = -1;
  refresh();
  return true;
}

void KeyButtons::reset() {
  // Ends a pending wait first, so that a later key press cannot change the keys just reset.
  cancel();
  KeyChoice::reset();
  SettingSwitches::click();
  refresh();
}

void KeyButtons::refresh() {
  for (size_t i = 0; i < labels_.size(); ++i) {
    engine::BitmapLabel& label = *labels_[i];
    label.setText(static_cast<int>(i) == waiting_
                      ? kPrompt
                      : KeyChoice::shownKey(KeyChoice::kActions[i].key));
    label.setScale(1);
    const float width = label.contentSize().width;
    // Shrinks long names only: a width of 296 gives 148 / 296 = 0.5, while a width of 100 would
    // give 1.48 and is held at 0.7. An empty text of width 0 skips the division.
    label.setScale(width > 0 ? std::min(kTextScale, kTextWidth / width) : kTextScale);
    label.setColor(static_cast<int>(i) == waiting_ ? engine::Color3B{255, 220, 80}
                                                   : engine::Color3B{40, 36, 70});
  }
}

void KeyButtons::onExit() {
  cancel();
  Node::onExit();
}
