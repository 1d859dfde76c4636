/*
 * Puts a NAME button on the result panel and runs the window behind it. open() shows the window
 * and starts the field with the name chosen so far; OK or the field's own confirmation leads
 * through keep(), which stores the name, to close(), while the field's other callback closes
 * without storing. showWindow() switches everything that depends on the open state together.
 */
#include "scores/NameQuestion.h"

#include "engine/core/Engine.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/TrueTypeLabel.h"
#include "scores/PlayerIdentity.h"
#include "scores/ScoreClient.h"
#include "services/AssetCatalog.h"
#include "services/ButtonLayout.h"
#include "services/GameSound.h"
#include "services/SaveKeys.h"

using engine::Vec2;

namespace {

constexpr int kOverPanelZ = 1000;
constexpr engine::Size kWindow{560, 230};
// Centres the 560 by 230 window on (480, 320), which puts its lower left corner at (200, 205).
constexpr Vec2 kWindowAt{480 - 280, 320 - 115};

void click() {
  GameSound::sharedGameSound()->playEffectSound(assets::kButtonMp3);
}

}  // namespace

void NameQuestion::addTo(engine::Node& panel, engine::Menu& panelMenu) {
  const ScoreClient* scores = ScoreClient::installed();
  if (!scores || scores->watching()) return;
  auto question = engine::makeRef<NameQuestion>(panelMenu);
  if (!question) return;
  panel.addChild(question, kOverPanelZ);
  // A player who has already chosen a name is not asked, and the flag then stays unset.
  if (!SaveKeys::read(SaveKeys::kScoreNameAsked) && PlayerIdentity::chosenName().empty()) {
    // Stored and flushed before the window opens, so a game closed in the middle of the question
    // does not ask by itself again.
    SaveKeys::write(SaveKeys::kScoreNameAsked, true);
    SaveKeys::flush();
    question->open();
  }
}

bool NameQuestion::init() {
  if (!Layer::init()) return false;
  buttons_ = engine::Menu::create();
  buttons_->setPosition(0, 0);
  addChild(buttons_, 1);
  auto name = engine::ImageMenuItem::create(assets::kButtonNamePng, assets::kButtonNameSelPng,
                                            [this](engine::MenuItem*) {
                                              click();
                                              open();
                                            });
  name->setPosition(ButtonLayout::kName);
  buttons_->addItem(name);
  name_ = name;

  window_ = engine::ColorLayer::create({20, 10, 56, 250}, kWindow);
  window_->setPosition(kWindowAt);
  window_->setVisible(false);
  addChild(window_);
  auto title = engine::TrueTypeLabel::create(kTitle, assets::kArialBold, 24);
  title->setPosition(kWindow.width / 2, 190);
  window_->addChild(title);
  field_ = engine::TextEntry::create(assets::kBoardRowPng, assets::kArialBold, 24,
                                     PlayerIdentity::kMaxName);
  field_->setPosition(kWindow.width / 2, 130);
  window_->addChild(field_);
  auto ok = engine::ImageMenuItem::create(assets::kButtonOkPng, assets::kButtonOkSelPng,
                                          [this](engine::MenuItem*) {
                                            click();
                                            keep(field_->text());
                                          });
  // OK belongs to the menu and not to the window, so it needs the window's offset added and has to
  // be hidden and shown separately.
  ok->setPosition(kWindowAt + ButtonLayout::kNameOk);
  ok->setVisible(false);
  buttons_->addItem(ok);
  ok_ = ok;
  return true;
}

void NameQuestion::open() {
  if (isOpen()) return;
  showWindow(true);
  field_->setText(PlayerIdentity::chosenName());
  field_->begin(
      kTitle, [this](const std::string& name) { keep(name); }, [this] { close(); });
}

void NameQuestion::keep(const std::string& name) {
  // A name the boards would refuse keeps the one before.
  PlayerIdentity::choose(name);
  // Closes whether or not the name was accepted.
  close();
}

void NameQuestion::close() {
  if (!isOpen()) return;
  field_->end();
  showWindow(false);
}

// open_ follows the request even where the platform's own text field keeps the window undrawn, so
// isOpen() must not be replaced by a look at the window's visibility.
void NameQuestion::showWindow(bool shown) {
  open_ = shown;
  const bool drawn = shown && !engine::Engine::get().backend().showsTextField();
  window_->setVisible(drawn);
  ok_->setVisible(drawn);
  name_->setVisible(!shown);
  panelMenu_.setVisible(!shown);
}
