/*
 * Ends a run on screen. show puts up the panel with its buttons, lets RunRecord keep the result in
 * two steps around the text lines, and finally adds the line that follows the score boards'
 * answer. The panel is a child of the scene, and its callbacks refer to the scene or to a label,
 * not to this helper.
 */
#include "run/ResultPanel.h"

#include <string>

#include "engine/core/Act.h"
#include "engine/core/BitmapLabel.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Menu.h"
#include "run/RunLook.h"
#include "run/RunRecord.h"
#include "run/SurviveScene.h"
#include "scores/NameQuestion.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/Global.h"

using engine::Act;
using engine::ImageMenuItem;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kLineZ = 99;
// What the score boards answered, under the buttons, where it covers none of the panel.
constexpr Vec2 kAnswerAt{480, 48};
constexpr float kAnswerCheck = 0.1f;

}  // namespace

void ResultPanel::show() {
  auto panel = engine::ColorLayer::create({0, 0, 0, 60}, {960, 640});
  panel->setFillsBands(true);
  open(panel);
  RunRecord record(scene_);
  // The lines copy the scene's scores into text once. Whatever keepBest changes is therefore
  // shown, and whatever save changes is not, so the order of these three calls matters.
  record.keepBest();
  addLines(*panel);
  record.save();
  addAnswer(*panel);
}

void ResultPanel::open(const engine::RefPtr<engine::ColorLayer>& panel) {
  panel->setPosition(0, 0);
  // A menu: it keeps its speed however slow the run was.
  panel->setTimeScale(1);
  scene_.addChild(panel, RunLook::kOverlayZ);
  scene_.hero->speed = 100;
  // The run's own hero is hidden; a separate flyer on the panel takes its place.
  scene_.hero->setVisible(false);
  scene_.buttonMenu->setVisible(false);
  scene_.background->autoRun();

  auto flyer = Korvath::create();
  flyer->motionState = Korvath::kRising;
  flyer->free();
  flyer->setPosition(520, 380);
  panel->addChild(flyer, 0);
  auto title = Sprite::create(assets::kTextGameoverPng);
  title->setPosition(480, 536);
  panel->addChild(title, 0);
  // One pulse takes 4 s, two growing to 1.04 and two shrinking back.
  title->runAction(Act::repeatForever(Act::sequence({Act::scaleTo(2, 1.04f), Act::scaleTo(2, 1)})));
  auto menu = engine::Menu::create();
  menu->setPosition(0, 0);
  panel->addChild(menu, RunLook::kOverlayZ);
  // The capture binds to the scene itself and not to this object, so the button still works after
  // the ResultPanel is gone.
  auto retry = ImageMenuItem::create(assets::kButtonTryagainPng, assets::kButtonTryagainSelPng,
                                     [&scene = scene_](engine::MenuItem*) { scene.tryAgain(); });
  retry->setPosition(ButtonLayout::kTryAgain);
  menu->addItem(retry);
  auto leave = ImageMenuItem::create(assets::kButtonMainmenuPng, assets::kButtonMainmenuSelPng,
                                     [&scene = scene_](engine::MenuItem*) { scene.home(); });
  leave->setPosition(ButtonLayout::kMainMenu);
  menu->addItem(leave);
  NameQuestion::addTo(*panel, *menu);
  // Set once the title, flyer and buttons are children, which grow with the panel to full size in
  // half a second.
  panel->setScale(0.3f);
  panel->runAction(Act::scaleTo(0.5f, 1));
}

void ResultPanel::addLines(engine::ColorLayer& panel) {
  // Returns the label so that a caller can colour it; a line left alone keeps the label's default
  // colour.
  const auto line = [&panel](const std::string& text, Vec2 at) {
    auto label = engine::BitmapLabel::create(text, assets::kHobo32Fnt);
    label->setScale(1.2f);
    // Anchored at the middle of its left edge, so lines starting at the same x align whatever
    // their length.
    label->setAnchor({0, 0.5f});
    label->setPosition(at);
    panel.addChild(label, kLineZ);
    return label;
  };
  line("SCORE: " + std::to_string(scene_.runScore), {140, 396});
  line("LAST SCORE: " + std::to_string(scene_.lastScore), {140, 310})->setColor({0, 240, 195});
  // The cast keeps the number whole: to_string would write a floating-point 1500 as 1500.000000.
  line("BEST SCORE: " + std::to_string(static_cast<int>(scene_.bestScore)), {140, 224})
      ->setColor({240, 250, 120});
  auto coin = Sprite::create(assets::kCoinAllPng);
  coin->setPosition(720, 240);
  panel.addChild(coin, kLineZ);
  line(std::to_string(scene_.coinCount), {680, 320})->setColor(RunLook::kYellow);
}

void ResultPanel::addAnswer(engine::ColorLayer& panel) {
  auto answer = engine::BitmapLabel::create(Global::resultLine(), assets::kHobo32Fnt);
  answer->setScale(0.8f);
  answer->setPosition(kAnswerAt);
  answer->setColor({255, 255, 255});
  panel.addChild(answer, kLineZ);
  // The answer comes when the service gives it; the panel never waits for it.
  engine::BitmapLabel* shown = answer.get();
  // The closure holds a bare pointer because the label owns it through its schedule; a counted
  // reference would make the label keep itself alive. Checked every tenth of a second.
  answer->schedule("answer", kAnswerCheck, [shown](float) {
    const std::string text = Global::resultLine();
    // The text is set only when it has changed, so most checks leave the label as it is.
    if (text != shown->text()) shown->setText(text);
  });
}
