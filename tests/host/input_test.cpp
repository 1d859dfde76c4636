/*
 * Feeds hand-made SDL events through the translator into an offscreen engine and watches two
 * on-screen buttons. Events are queued by feed and take effect in the next engine step, so a test
 * feeds, steps and then looks at the held state and at the list of activated buttons. Finger,
 * mouse and key may each hold a button at the same time.
 */
#include <gtest/gtest.h>

#include "OffscreenGame.h"
#include "SyntheticEvents.h"
#include "engine/backend/SdlEventTranslator.h"
#include "engine/core/Menu.h"

namespace {

// Two buttons, like the run's jump (bottom left) and attack (bottom right) buttons, each in a
// menu of its own (a menu follows one touch), on a 1920 x 1080 screen, fed SDL events through
// the backend's translation.
class TwoButtons : public testing::Test {
 protected:
  void SetUp() override {
    auto scene = engine::Scene::create();
    jump_ = addButton(*scene, {100, 100}, engine::Key::Space);
    attack_ = addButton(*scene, {860, 100}, engine::Key::J);
    game_.engine().replaceScene(scene);
    game_.engine().step();
  }

  // The anchor in the middle makes the position the button's centre: at (100, 100) with a size of
  // 120 it covers 40 to 160 on both axes. The callback appends to activated_, which gives both the
  // number and the order of activations.
  engine::RefPtr<engine::MenuItem> addButton(engine::Scene& scene, engine::Vec2 centre,
                                             engine::Key key) {
    auto menu = engine::Menu::create();
    auto item =
        engine::MenuItem::create([this](engine::MenuItem* it) { activated_.push_back(it); });
    item->setContentSize({120, 120});
    item->setAnchor({0.5f, 0.5f});
    item->setPosition(centre);
    item->bindKey(key);
    menu->addItem(item);
    scene.addChild(menu);
    return item;
  }

  // Translates and queues one SDL event, as the windowed backend's event pump does.
  void feed(const SDL_Event& event) {
    engine::InputEvent input;
    if (translator_.translate(event, game_.engine().windowSize(), input))
      game_.engine().queueEvent(input);
  }

  // The window point of a design point on this 1920 x 1080 screen.
  static int windowX(engine::Vec2 design) { return static_cast<int>(design.x * 2); }
  // Design y runs upwards from the bottom and window y downwards from the top. Design y 100
  // becomes (640 - 100) x 1080 / 640 = 911.
  static int windowY(engine::Vec2 design) {
    return static_cast<int>((640 - design.y) * 1080 / 640);
  }
  static SDL_Event mouse(Uint32 type, engine::Vec2 design) {
    return SyntheticEvents::mouseButton(type, windowX(design), windowY(design));
  }
  // SDL gives finger positions as fractions of the window, so (100, 100) becomes about (0.104,
  // 0.844) whatever the window size.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, engine::Vec2 design) {
    return SyntheticEvents::finger(type, id, design.x / 960, (640 - design.y) / 640);
  }
  static SDL_Event key(Uint32 type, SDL_Keycode code) { return SyntheticEvents::key(type, code); }

  OffscreenGame game_{{1920, 1080}};
  engine::SdlEventTranslator translator_;
  engine::RefPtr<engine::MenuItem> jump_, attack_;
  std::vector<engine::MenuItem*> activated_;
};

TEST_F(TwoButtons, FingerHoldsOneButtonWhileTheMouseTapsTheOther) {
  feed(finger(SDL_FINGERDOWN, 7, {100, 100}));
  game_.engine().step();
  EXPECT_TRUE(jump_->isHeld());
  feed(mouse(SDL_MOUSEBUTTONDOWN, {860, 100}));
  game_.engine().step();
  EXPECT_TRUE(jump_->isHeld());
  EXPECT_TRUE(attack_->isHeld());
  feed(mouse(SDL_MOUSEBUTTONUP, {860, 100}));
  game_.engine().step();
  EXPECT_TRUE(jump_->isHeld()) << "the finger still holds jump";
  EXPECT_FALSE(attack_->isHeld());
  // Pressing activates nothing: the finger has been down on jump all along, yet only the released
  // attack button is in the list.
  ASSERT_EQ(activated_.size(), 1u);
  EXPECT_EQ(activated_[0], attack_.get());
  feed(finger(SDL_FINGERUP, 7, {100, 100}));
  game_.engine().step();
  EXPECT_FALSE(jump_->isHeld());
  EXPECT_EQ(activated_.size(), 2u);
}

// Down and motion arrive in one step, and (400, 400) is outside both buttons. Lifting the finger
// there must not activate the button it began on.
TEST_F(TwoButtons, AFingerSlidingOffLeavesTheButton) {
  feed(finger(SDL_FINGERDOWN, 1, {100, 100}));
  feed(finger(SDL_FINGERMOTION, 1, {400, 400}));
  game_.engine().step();
  EXPECT_FALSE(jump_->isHeld());
  feed(finger(SDL_FINGERUP, 1, {400, 400}));
  game_.engine().step();
  EXPECT_TRUE(activated_.empty());
}

TEST_F(TwoButtons, AHeldKeyIsTheBoundButtonsHeldState) {
  feed(key(SDL_KEYDOWN, SDLK_SPACE));
  game_.engine().step();
  EXPECT_TRUE(jump_->isHeld());
  EXPECT_FALSE(attack_->isHeld());
  feed(finger(SDL_FINGERDOWN, 2, {860, 100}));
  game_.engine().step();
  EXPECT_TRUE(jump_->isHeld());
  EXPECT_TRUE(attack_->isHeld()) << "a key and a finger at once";
  feed(key(SDL_KEYUP, SDLK_SPACE));
  game_.engine().step();
  EXPECT_FALSE(jump_->isHeld());
  // Releasing the bound key activates the button as a tap would, while attack is still under the
  // finger and not yet counted.
  ASSERT_EQ(activated_.size(), 1u);
  EXPECT_EQ(activated_[0], jump_.get());
}

}  // namespace
