// The check-box item driven by real touches on a menu in the running screen.

#include <vector>

#include <gtest/gtest.h>

#include "Harness.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "services/AssetCatalog.h"
#include "services/CheckBoxMenuItem.h"

namespace {

constexpr engine::Vec2 kOnItem{480, 320};
constexpr engine::Vec2 kOffItem{60, 60};

class CheckBox : public testing::Test {
 protected:
  void SetUp() override {
    box = CheckBoxMenuItem::itemWithCheckedImage(
        assets::kButtonSoundPng, assets::kButtonSoundSelPng, [this](engine::MenuItem* item) {
          seen.push_back(static_cast<CheckBoxMenuItem*>(item)->getIsChecked());
        });
    ASSERT_TRUE(box);
    box->setIsChecked(true);
    box->setPosition(kOnItem);
    auto menu = engine::Menu::create();
    menu->addItem(box);
    auto scene = engine::Scene::create();
    scene->addChild(menu);
    h.show(scene);
    h.step();
  }

  bool showsChecked() const {
    return box->checkedPicture()->visible() && !box->uncheckedPicture()->visible();
  }
  bool showsUnchecked() const {
    return !box->checkedPicture()->visible() && box->uncheckedPicture()->visible();
  }

  harness::Harness h;
  engine::RefPtr<CheckBoxMenuItem> box;
  std::vector<bool> seen;  // the state each handler call saw
};

TEST_F(CheckBox, LaysOutBothPicturesFromTheItemsLowerLeftCorner) {
  const auto checked = box->checkedPicture()->contentSize();
  EXPECT_EQ(box->contentSize(), checked);
  EXPECT_EQ(box->anchor(), (engine::Vec2{0.5f, 0.5f}));
  for (engine::Sprite* picture : {box->checkedPicture(), box->uncheckedPicture()}) {
    const auto size = picture->contentSize();
    EXPECT_EQ(picture->boundingBox().origin, (engine::Vec2{0, 0}));
    EXPECT_EQ(picture->position(), (engine::Vec2{size.width / 2, size.height / 2}));
  }
  // The checked picture is added last, so it draws on top.
  ASSERT_EQ(box->children().size(), 2u);
  EXPECT_EQ(box->children().back().get(), box->checkedPicture());
}

TEST_F(CheckBox, PressFlipsAtOnceAndReleaseCallsTheHandlerWithTheNewState) {
  h.touchDown(kOnItem);
  EXPECT_FALSE(box->getIsChecked());
  EXPECT_TRUE(showsUnchecked());
  EXPECT_TRUE(seen.empty());
  h.touchUp(kOnItem);
  EXPECT_EQ(seen, std::vector<bool>{false});
  EXPECT_TRUE(showsUnchecked());
}

TEST_F(CheckBox, SlidingOffKeepsTheFlipAndCallsNothing) {
  h.touchDown(kOnItem);
  h.touchMove(kOffItem);
  h.touchUp(kOffItem);
  EXPECT_FALSE(box->getIsChecked());
  EXPECT_TRUE(showsUnchecked());
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(box->isSelected());

  // The next full tap flips back and reports the state from before the first press.
  h.tap(kOnItem);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(showsChecked());
}

// One touch flips the box at most once, however often the finger slides off and back on.
TEST_F(CheckBox, SlidingBackOntoTheItemDoesNotFlipItAgain) {
  struct Case {
    const char* name;
    int returns;      // slides off and back on
    bool endsOnItem;  // the finger lifts over the item
  };
  for (const Case& c :
       {Case{"back once, lifted on it", 1, true}, Case{"back twice, lifted on it", 2, true},
        Case{"back once, lifted off it", 1, false}}) {
    SCOPED_TRACE(c.name);
    box->setIsChecked(true);
    seen.clear();
    h.touchDown(kOnItem);
    for (int i = 0; i < c.returns; ++i) {
      h.touchMove(kOffItem);
      h.touchMove(kOnItem);
      EXPECT_TRUE(box->isSelected());
    }
    if (!c.endsOnItem) h.touchMove(kOffItem);
    h.touchUp(c.endsOnItem ? kOnItem : kOffItem);
    EXPECT_FALSE(box->getIsChecked());
    EXPECT_TRUE(showsUnchecked());
    EXPECT_EQ(seen, c.endsOnItem ? std::vector<bool>{false} : std::vector<bool>{});
  }
}

TEST_F(CheckBox, SettingTheCurrentStateChangesNothing) {
  box->setIsChecked(true);
  EXPECT_TRUE(box->getIsChecked());
  EXPECT_TRUE(showsChecked());
  box->setIsChecked(false);
  box->setIsChecked(false);
  EXPECT_FALSE(box->getIsChecked());
  EXPECT_TRUE(showsUnchecked());
  EXPECT_TRUE(seen.empty());
}

}  // namespace
