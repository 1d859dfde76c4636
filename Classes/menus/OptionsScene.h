#pragma once
// The options screen, opened from the home screen: the sound, music, screen-shape and
// vibration switches; the run's speed, swapped hands, hold to fire and fewer flashes; and the
// keyboard's keys of the run's actions (KeyButtons). Every change is saved at once. Back (the
// button or the device's key) returns home.

#include <string>

#include "engine/core/BitmapLabel.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "menus/KeyButtons.h"
#include "services/CheckBoxMenuItem.h"

class OptionsScene : public engine::Layer {
 public:
  static engine::RefPtr<engine::Scene> scene();
  static engine::RefPtr<OptionsScene> create();
  bool init() override;

  // Home, unless a key is being chosen: then only that is given up.
  void onBackKey() override;
  void goHome();
  // The speed button: the next slower speed, from the slowest back to full speed.
  void onSpeed();

  engine::RefPtr<engine::Menu> menu;
  engine::RefPtr<CheckBoxMenuItem> soundBox;
  engine::RefPtr<CheckBoxMenuItem> musicBox;
  engine::RefPtr<CheckBoxMenuItem> shapeBox;
  engine::RefPtr<CheckBoxMenuItem> vibrationBox;
  engine::RefPtr<engine::ImageMenuItem> speedButton;
  engine::RefPtr<engine::BitmapLabel> speedLabel;  // "100%"
  engine::RefPtr<CheckBoxMenuItem> handsBox;
  engine::RefPtr<CheckBoxMenuItem> holdFireBox;
  engine::RefPtr<CheckBoxMenuItem> flashesBox;
  engine::RefPtr<KeyButtons> keys;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  OptionsScene() = default;
  void addBackdrop();
  void addSwitches();
  void addSpeed();
  void showSpeed(int percent);
};
