// Touches, menus and keys through the engine's input queue, as the backend delivers them.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CoreStage.h"
#include "engine/core/Engine.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/TouchDispatcher.h"

namespace {

using engine::Key;
using engine::Vec2;

// A layer that records what reaches it and claims every touch.
class TouchProbe : public engine::Layer {
 public:
  // The probe keeps a pointer to the caller's log, not a copy, so the log must outlive the probe.
  // Touches are already enabled when it is returned, but a layer gets none until it is part of a
  // running screen.
  static engine::RefPtr<TouchProbe> make(std::vector<std::string>& log, std::string name,
                                         int priority, bool swallows) {
    auto probe = engine::makeRef<TouchProbe>();
    probe->log_ = &log;
    probe->name_ = std::move(name);
    probe->setTouchPriority(priority);
    probe->setSwallowsTouches(swallows);
    probe->setTouchEnabled(true);
    return probe;
  }
  bool touchBegan(const engine::Touch& t) override { return note("began", t); }
  void touchMoved(const engine::Touch& t) override { note("moved", t); }
  void touchEnded(const engine::Touch& t) override { note("ended", t); }
  void touchCancelled(const engine::Touch& t) override { note("cancelled", t); }
  void onBackKey() override { log_->push_back(name_ + " back"); }
  Vec2 lastLocation;

 private:
  // Returns true so that touchBegan, which passes the result on, claims the touch and the later
  // moves and ends come here too. The line holds the touch's id but not its place; a test of
  // coordinates reads lastLocation instead.
  bool note(const char* what, const engine::Touch& t) {
    log_->push_back(name_ + " " + what + " " + std::to_string(t.id));
    lastLocation = t.location;
    return true;
  }
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

// A 100 x 100 menu item that records its hooks.
class ItemProbe : public engine::MenuItem {
 public:
  static engine::RefPtr<ItemProbe> make(std::vector<std::string>& log, std::string name, Vec2 at) {
    auto item = engine::makeRef<ItemProbe>();
    item->log_ = &log;
    item->name_ = std::move(name);
    item->setContentSize({100, 100});
    item->setPosition(at);
    // The handler holds a raw pointer on purpose: a RefPtr stored in the item's own handler would
    // make the item keep itself alive for ever.
    item->setHandler([item = item.get()](engine::MenuItem*) { item->note("activate"); });
    return item;
  }
  void pressed() override {
    MenuItem::pressed();
    note("pressed");
  }
  // Runs whenever the item stops being held: the finger slides off, the touch is cancelled, the
  // screen changes, or the touch or key is released. On a release it comes before the handler, so
  // a full tap logs pressed, left, activate in that order.
  void left() override {
    MenuItem::left();
    note("left");
  }
  void note(const char* what) { log_->push_back(name_ + " " + what); }

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

class Input : public CoreStage {
 protected:
  // The probes write to `log` when their screen goes: let it go while `log` still exists.
  void TearDown() override { h.show(engine::Scene::create()); }
  // Gives the item a menu of its own in the running scene. The menu is returned so that a test can
  // hide it or add a second item; two calls make two menus, which follow touches independently.
  engine::RefPtr<engine::Menu> addMenu(engine::RefPtr<ItemProbe> item) {
    auto menu = engine::Menu::create();
    menu->addItem(item);
    scene->addChild(menu);
    return menu;
  }
  // Hands over the lines and leaves the log empty, so an expectation covers just what happened
  // since the previous call.
  std::vector<std::string> take() { return std::exchange(log, {}); }
  // As a member of the derived fixture this is destroyed before anything inherited, the harness
  // included, which is why TearDown has to empty the screen first.
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// Lower numbers go first: -10, 0, then 5. The watcher claims without swallowing, so the player is
// offered the touch as well; the player swallows, so "below" logs nothing. Moves and ends follow
// the claims made for their own finger, so moving finger 2 sends nothing about finger 1.
TEST_F(Input, TouchesGoByPriorityAndASwallowingClaimHidesThemFromTheRest) {
  scene->addChild(TouchProbe::make(log, "watcher", -10, false));
  scene->addChild(TouchProbe::make(log, "player", 0, true));
  scene->addChild(TouchProbe::make(log, "below", 5, true));
  h.step();
  h.touchDown({100, 100}, 1);
  h.touchDown({800, 100}, 2);  // a second finger while the first is down
  EXPECT_EQ(take(),
            (Lines{"watcher began 1", "player began 1", "watcher began 2", "player began 2"}));
  h.touchMove({810, 110}, 2);
  h.touchUp({100, 100}, 1);
  h.touchUp({810, 110}, 2);
  EXPECT_EQ(take(), (Lines{"watcher moved 2", "player moved 2", "watcher ended 1", "player ended 1",
                           "watcher ended 2", "player ended 2"}));
}

// The probe was enabled when it was made, yet the first touch misses it because it has no parent.
// Joining the running scene is enough to register it: the second touch comes with no step in
// between.
TEST_F(Input, LayersOfAScreenThatIsNotRunningGetNoTouches) {
  auto probe = TouchProbe::make(log, "idle", 0, true);
  h.touchDown({100, 100});
  EXPECT_TRUE(take().empty());
  scene->addChild(probe);
  h.touchDown({100, 100}, 1);
  EXPECT_EQ(take(), (Lines{"idle began 1"}));
}

// Order by priority would be remover -5, late 3, victim 5. During touch 1 the remover takes the
// victim out and puts late in; the victim is skipped though it was registered when the touch
// began, and late is skipped though its turn by priority was still to come. Touch 2 then finds
// late alone.
TEST_F(Input, AHandlerRemovedOrAddedDuringADispatchIsNotOfferedThatTouch) {
  // Sees every touch first and, on the first one, changes who else is registered.
  struct Remover : engine::Layer {
    std::function<void()> change;
    bool touchBegan(const engine::Touch&) override {
      // The exchange empties `change` before running it, so the swap happens on touch 1 and not
      // again on touch 2. Returning false leaves the touch unclaimed, so the remover itself cannot
      // be what hides it from the others.
      if (change) std::exchange(change, nullptr)();
      return false;
    }
  };
  // These references keep both probes alive while they are outside the tree: the victim after its
  // removal, late before it is added. The lambda below captures them by reference, so they must
  // stay in scope until the touches are done.
  auto victim = TouchProbe::make(log, "victim", 5, true);
  auto late = TouchProbe::make(log, "late", 3, true);
  auto remover = engine::makeRef<Remover>();
  remover->setTouchPriority(-5);
  remover->setTouchEnabled(true);
  remover->change = [&] {
    victim->removeFromParent();
    scene->addChild(late);
  };
  scene->addChild(remover);
  scene->addChild(victim);
  h.step();
  h.touchDown({100, 100}, 1);
  h.touchDown({100, 100}, 2);
  EXPECT_EQ(take(), (Lines{"late began 2"}));
}

// Showing another scene while the finger is down gives "left" without "activate", and the release
// afterwards reaches nobody. The local reference keeps the item alive so that isHeld can still be
// asked once its screen is gone.
TEST_F(Input, ASwitchOfScreensLetsGoOfAHeldItem) {
  auto item = ItemProbe::make(log, "item", {480, 320});
  addMenu(item);
  h.step();
  h.touchDown({480, 320});
  h.show(engine::Scene::create());
  EXPECT_FALSE(item->isHeld());
  h.touchUp({480, 320});
  EXPECT_EQ(take(), (Lines{"item pressed", "item left"}));
}

// The item is 100 wide around (480, 320), so x = 700 is off it and (490, 330) is back on it. The
// menu keeps the touch it claimed even while the finger is away, which is why coming back presses
// again, and why the layer behind logs nothing at all.
TEST_F(Input, MenuItemPressedLeftReenteredAndReleased) {
  auto item = ItemProbe::make(log, "item", {480, 320});
  addMenu(item);
  scene->addChild(TouchProbe::make(log, "layer", 0, true));
  h.step();
  h.touchDown({480, 320});
  EXPECT_TRUE(item->isHeld());
  h.touchMove({700, 320});
  EXPECT_FALSE(item->isHeld());
  h.touchMove({490, 330});
  EXPECT_TRUE(item->isHeld());
  h.touchUp({490, 330});
  EXPECT_FALSE(item->isHeld());
  EXPECT_EQ(take(),
            (Lines{"item pressed", "item left", "item pressed", "item left", "item activate"}));
}

// Two ways to end without activating. In the first, "left" is logged by the move to x = 700, and
// the release out there adds no line. In the second the finger is still on the item when the
// dispatcher cancels touch 3, so the cancel itself logs "left".
TEST_F(Input, ReleasingOffTheItemOrCancellingDoesNotActivate) {
  auto item = ItemProbe::make(log, "item", {480, 320});
  addMenu(item);
  h.step();
  h.touchDown({480, 320});
  h.touchMove({700, 320});
  h.touchUp({700, 320});
  h.touchDown({480, 320}, 3);
  h.engine().touches().touchCancel(3);
  EXPECT_EQ(take(), (Lines{"item pressed", "item left", "item pressed", "item left"}));
  EXPECT_FALSE(item->isHeld());
}

// The items need separate menus, since one menu follows a single touch. Lifting finger 2 activates
// fire and leaves jump held; jump is still held when the test ends and is let go by the change of
// screen in TearDown.
TEST_F(Input, TwoFingersOnTwoMenusAtOnce) {
  auto jump = ItemProbe::make(log, "jump", {160, 160});
  auto fire = ItemProbe::make(log, "fire", {870, 65});
  addMenu(jump);
  addMenu(fire);
  h.step();
  h.touchDown({160, 160}, 1);
  h.touchDown({870, 65}, 2);
  EXPECT_TRUE(jump->isHeld());
  EXPECT_TRUE(fire->isHeld());
  h.touchUp({870, 65}, 2);
  EXPECT_TRUE(jump->isHeld());
  EXPECT_EQ(take(), (Lines{"jump pressed", "fire pressed", "fire left", "fire activate"}));
}

// With finger 1 on a, the menu does not claim finger 2 although it lands squarely on b. Unclaimed,
// that touch goes on to the layer behind, which logs it.
TEST_F(Input, AMenuTracksOneTouchAndLetsASecondOnePass) {
  auto a = ItemProbe::make(log, "a", {300, 300});
  auto b = ItemProbe::make(log, "b", {600, 300});
  auto menu = addMenu(a);
  menu->addItem(b);
  scene->addChild(TouchProbe::make(log, "layer", 0, true));
  h.step();
  h.touchDown({300, 300}, 1);
  h.touchDown({600, 300}, 2);
  EXPECT_EQ(take(), (Lines{"a pressed", "layer began 2"}));
  EXPECT_FALSE(b->isHeld());
}

// One way to stop an item from taking a touch. `apply` is a plain function pointer, so the lambdas
// given for it cannot capture; what they change must come in through the three parameters.
struct Blocker {
  const char* name;
  void (*apply)(engine::Menu& menu, ItemProbe& item, engine::Node& holder);
};

class MenuClaims : public Input, public testing::WithParamInterface<Blocker> {};

// The holder stands between scene and menu so that a case can hide an ancestor while the menu
// itself stays visible. The layer shows where the tap went: both its lines appear only if the menu
// claimed nothing, and an item line would mean that it had.
TEST_P(MenuClaims, OnlyAVisibleEnabledItemOfAVisibleMenuTakesTheTouch) {
  auto holder = engine::Node::create();
  scene->addChild(holder);
  auto item = ItemProbe::make(log, "item", {480, 320});
  auto menu = engine::Menu::create();
  menu->addItem(item);
  holder->addChild(menu);
  scene->addChild(TouchProbe::make(log, "layer", 0, true));
  GetParam().apply(*menu, *item, *holder);
  h.step();
  h.tap({480, 320});
  EXPECT_EQ(take(), (Lines{"layer began 0", "layer ended 0"}));
}

// Each case breaks a single condition and leaves the others met, so a failure names the check at
// fault. The last moves the item to (100, 100), far from the tap at (480, 320). The names become
// part of the test names, where GoogleTest takes letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Hidden, MenuClaims,
    testing::Values(Blocker{"itemHidden", [](engine::Menu&, ItemProbe& i,
                                             engine::Node&) { i.setVisible(false); }},
                    Blocker{"itemDisabled", [](engine::Menu&, ItemProbe& i,
                                               engine::Node&) { i.setEnabled(false); }},
                    Blocker{"menuHidden", [](engine::Menu& m, ItemProbe&,
                                             engine::Node&) { m.setVisible(false); }},
                    Blocker{"parentHidden", [](engine::Menu&, ItemProbe&,
                                               engine::Node& p) { p.setVisible(false); }},
                    Blocker{"offTheItem", [](engine::Menu&, ItemProbe& i,
                                             engine::Node&) { i.setPosition(100, 100); }}),
    [](const auto& info) { return std::string(info.param.name); });

// 300 around 160 covers 10 to 310 on both axes. The tap at (305, 305) is inside, though the item's
// own 100 x 100 ends at 210; the tap at x = 315 is outside. An area grown from the item's lower
// left corner would reach 410 and wrongly take the second tap.
TEST_F(Input, AnEnlargedTouchAreaIsCentredOnTheItem) {
  auto item = ItemProbe::make(log, "item", {160, 160});
  item->setTouchAreaSize({300, 300});
  addMenu(item);
  h.step();
  h.tap({305, 305});
  h.tap({315, 160});
  EXPECT_EQ(take(), (Lines{"item pressed", "item left", "item activate"}));
}

// Thirty steps with the key down log one press, so holding does not repeat it; the handler waits
// for the release. K is bound to nothing here and leaves no line.
TEST_F(Input, AKeyHeldOnABoundItemHoldsItAndActivatesOnRelease) {
  auto jump = ItemProbe::make(log, "jump", {160, 160});
  jump->bindKey(Key::Space);
  addMenu(jump);
  h.step();
  h.keyDown(Key::Space);
  h.step(30);
  EXPECT_TRUE(jump->isHeld());
  EXPECT_EQ(take(), (Lines{"jump pressed"}));
  h.keyUp(Key::Space);
  EXPECT_FALSE(jump->isHeld());
  EXPECT_EQ(take(), (Lines{"jump left", "jump activate"}));
  h.keyDown(Key::K);
  h.keyUp(Key::K);
  EXPECT_TRUE(take().empty());
}

// The same key down twice (two devices) is one press, ended by the first release; a key whose
// release went to another window is forgotten with the focus, so its next press counts.
TEST_F(Input, AKeyAlreadyDownIsNoNewPressAndTheFocusLossForgetsTheKeys) {
  auto jump = ItemProbe::make(log, "jump", {160, 160});
  jump->bindKey(Key::Space);
  addMenu(jump);
  h.step();
  h.keyDown(Key::Space);
  h.keyDown(Key::Space);
  h.keyUp(Key::Space);
  h.keyUp(Key::Space);
  EXPECT_EQ(take(), (Lines{"jump pressed", "jump left", "jump activate"}));
  h.keyDown(Key::Space);
  h.loseFocus();
  h.step();
  // Drops the lines of the press that the lost focus interrupted. No key up was sent for it, so if
  // the key still counted as down, the next keyDown would be taken for a repeat and the item would
  // not be held.
  take();
  h.keyDown(Key::Space);
  EXPECT_TRUE(jump->isHeld());
}

// All three items are bound to Enter and were added in this order. The search passes over the
// first because its menu is hidden and the second because the item is disabled, so neither uses up
// the key on the way to the third.
TEST_F(Input, AKeyGoesToTheFirstVisibleMenuWithAnEnabledItemBoundToIt) {
  auto hidden = ItemProbe::make(log, "hidden", {100, 100});
  auto disabled = ItemProbe::make(log, "disabled", {300, 100});
  auto shown = ItemProbe::make(log, "shown", {500, 100});
  for (auto* item : {hidden.get(), disabled.get(), shown.get()}) item->bindKey(Key::Enter);
  addMenu(hidden)->setVisible(false);
  addMenu(disabled);
  disabled->setEnabled(false);
  addMenu(shown);
  h.step();
  h.keyDown(Key::Enter);
  h.keyUp(Key::Enter);
  EXPECT_EQ(take(), (Lines{"shown pressed", "shown left", "shown activate"}));
}

// Back keys are not claimed like touches: outer hears the key before its child inner, and both get
// it. The deaf layer takes touches but never enabled the back key. The system's back and the
// Escape key give the same round, hence four lines.
TEST_F(Input, BackKeyReachesEveryBackKeyLayerInTreeOrder) {
  auto outer = TouchProbe::make(log, "outer", 0, true);
  auto inner = TouchProbe::make(log, "inner", 0, true);
  auto deaf = TouchProbe::make(log, "deaf", 0, true);
  outer->setBackKeyEnabled(true);
  inner->setBackKeyEnabled(true);
  outer->addChild(inner);
  scene->addChild(outer);
  scene->addChild(deaf);
  h.step();
  h.back();
  h.keyDown(Key::Escape);
  h.keyUp(Key::Escape);
  EXPECT_EQ(take(), (Lines{"outer back", "inner back", "outer back", "inner back"}));
}

struct WindowCase {
  const char* name;
  engine::Size window;
};

class WindowFit : public testing::TestWithParam<WindowCase> {};

// Window y runs down from the top and design y runs up from the bottom, so (0, 0) becomes (0,
// 640). The axes scale separately: 768 x 1024 is stretched by 1.25 across and 0.625 up. In the
// 2340 x 1080 window the finger at (585, 810) lands at 585 * 960 / 2340 = 240 and (1080 - 810) *
// 640 / 1080 = 160.
TEST_P(WindowFit, WindowPointsStretchOntoTheWholeDesignArea) {
  std::vector<std::string> log;  // outlives the harness, which cancels the touch at the end
  harness::Options options;
  options.window = GetParam().window;
  harness::Harness h(options);
  auto scene = engine::Scene::create();
  auto probe = TouchProbe::make(log, "probe", 0, true);
  scene->addChild(probe);
  h.show(scene);
  engine::Engine& e = h.engine();
  const engine::Size w = GetParam().window;
  EXPECT_EQ(e.windowToDesign({w.width / 2, w.height / 2}), (Vec2{480, 320}));
  EXPECT_EQ(e.windowToDesign({0, 0}), (Vec2{0, 640}));
  EXPECT_EQ(e.windowToDesign({w.width, w.height}), (Vec2{960, 0}));
  // A finger a quarter in from the left, a quarter up from the bottom of the window.
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::TouchDown;
  down.point = {w.width / 4, w.height * 3 / 4};
  // Queued straight into the engine in window points, so the conversion is part of what is tested.
  // The probe has no location to compare until the step has delivered the event.
  e.queueEvent(down);
  h.step();
  EXPECT_NEAR(probe->lastLocation.x, 240, 1e-3);
  EXPECT_NEAR(probe->lastLocation.y, 160, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit,
                         testing::Values(WindowCase{"wide", {2340, 1080}},
                                         WindowCase{"tall", {768, 1024}},
                                         WindowCase{"design", {960, 640}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
