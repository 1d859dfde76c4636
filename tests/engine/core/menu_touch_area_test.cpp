// A menu item's touch area is never smaller on screen than the engine's minimum, grown around
// its centre whatever the item's scale; larger pictures and areas keep their own size.

#include <gtest/gtest.h>

#include <string>

#include "CoreStage.h"
#include "engine/core/Engine.h"
#include "engine/core/Menu.h"

namespace {

using engine::Vec2;

struct AreaCase {
  const char* name;
  engine::Size content;
  float scale;
  engine::Size custom;  // 0 x 0: none set
  float reach;          // half the touch area's width on screen
};

class TouchArea : public CoreStage {
 protected:
  static constexpr Vec2 kCentre{480, 320};
  // Taps `offset` to the right of the item's centre, and above it; true when both pressed it.
  bool pressedAt(float offset) {
    int presses = 0;
    item->setHandler([&presses](engine::MenuItem*) { ++presses; });
    h.tap({kCentre.x + offset, kCentre.y});
    h.tap({kCentre.x, kCentre.y + offset});
    return presses == 2;
  }
  void place(const AreaCase& c) {
    menu = engine::Menu::create();
    menu->setPosition(0, 0);
    scene->addChild(menu);
    item = engine::MenuItem::create(nullptr);
    item->setContentSize(c.content);
    item->setScale(c.scale);
    if (c.custom.width > 0) item->setTouchAreaSize(c.custom);
    item->setPosition(kCentre);
    menu->addItem(item);
  }
  engine::RefPtr<engine::Menu> menu;
  engine::RefPtr<engine::MenuItem> item;
};

TEST_F(TouchArea, IsAtLeastTheMinimumOnScreen) {
  h.engine().setMinimumTouchSize({60, 60});
  const AreaCase cases[] = {
      {"a small picture", {20, 20}, 1, {}, 30},
      {"a small picture scaled up", {20, 20}, 2, {}, 30},
      {"a small picture scaled down", {40, 40}, 0.5f, {}, 30},
      {"a picture larger than the minimum", {100, 100}, 1, {}, 50},
      {"a larger area of its own", {20, 20}, 1, {300, 300}, 150},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    place(c);
    EXPECT_TRUE(pressedAt(c.reach - 1));
    EXPECT_FALSE(pressedAt(c.reach + 1));
    menu->removeFromParent();
  }
}

}  // namespace
