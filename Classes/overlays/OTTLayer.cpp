/*
 * Runs the bonus card game as a chain of timers and action callbacks on one panel, which is parked
 * far off screen while unused. bonusShow resets the table, and a short timer calls typingFinished,
 * which deals the cards. A tap then turns the hidden card and, after the chosen card's animation,
 * bonusShowResult judges the round and starts the same timer again. This time typingFinished
 * settles the outcome, since playerChoice is no longer 0: a draw goes back to bonusShow, while a
 * win or a loss brings in the close button.
 */
#include "overlays/OTTLayer.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Act.h"
#include "engine/core/Engine.h"
#include "engine/core/Menu.h"
#include "engine/core/Random.h"
#include "engine/core/Sprite.h"
#include "run/SurviveScene.h"
#include "services/AssetCatalog.h"
#include "services/GameSound.h"
#include "services/SaveKeys.h"

using engine::Act;
using engine::ImageMenuItem;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr int kPanelZ = 10;
constexpr int kPrizeZ = 1;
constexpr Vec2 kHiddenAt{2000, 2000};
constexpr Vec2 kOffScreen{-2000, 0};
constexpr Vec2 kGone{-1000, 0};
constexpr Vec2 kCentreCard{480, 200};
constexpr Vec2 kHiddenCardAt{780, 480};
constexpr Vec2 kCloseIn{1360, 200};
constexpr Vec2 kCloseAt{760, 200};
constexpr Vec2 kVerdictAt{480, 536};
constexpr Vec2 kPrizeAt{240, 210};
// From the centre card's x of 480 this gives 200 and 760, the places of the two outer cards.
constexpr float kFanOut = 280;
constexpr float kChosenScale = 1.2f;
constexpr const char* kTypingKey = "typingFinished";
constexpr float kDealDelay = 0.02f;
constexpr float kOutcomeDelay = 0.1f;
constexpr const char* kAnnounce = "One Two Three! Shoot";

void playButtonSound() {
  GameSound::sharedGameSound()->playEffectSound(assets::kButtonMp3);
}

// Prize for the second draw of a win: 100 and 150 a quarter of the time each, else 300.
int prizeFor(int draw) {
  if (draw == 0) return 100;
  if (draw == 1) return 150;
  return 300;
}

// The verdict of sign c against the hidden sign h: 1 beats 2, 2 beats 3, 3 beats 1.
int judge(int c, int h) {
  // The two pairs that go against the number order, 3 with 1 and 1 with 3, must be settled first.
  // After that the smaller sign wins: 2 against 3 passes c < h, and 3 against 2 falls through to
  // the loss.
  if (c == 3 && h == 1) return OTTLayer::kWin;
  if (c == 1 && h == 3) return OTTLayer::kLoss;
  if (c < h) return OTTLayer::kWin;
  if (c == h) return OTTLayer::kDraw;
  return OTTLayer::kLoss;
}

const char* verdictText(int verdict) {
  if (verdict == OTTLayer::kDraw) return "Draw!";
  if (verdict == OTTLayer::kLoss) return "You Lose!";
  return "You Win!";
}

}  // namespace

RefPtr<OTTLayer> OTTLayer::create() {
  return engine::makeRef<OTTLayer>();
}

bool OTTLayer::init() {
  if (!Layer::init()) return false;
  // Creates the panel, the cards and the labels that the lines below and bonusHide use, so it must
  // come first.
  initPanel();
  addChild(bonusPanel, kPanelZ);
  bonusPanel->setPosition(kHiddenAt);
  hiddenValue = 1;
  playerChoice = 0;
  choosing = false;
  bonusHide();
  return true;
}

void OTTLayer::initPanel() {
  bonusPanel = engine::Layer::create();
  auto picture = engine::Sprite::create(assets::kLoadingBgJpg);
  picture->setPosition(480, 320);
  picture->setFillsBands(true);
  bonusPanel->addChild(picture);
  hiddenCard = CardNode::create();
  hiddenCard->sFront(assets::kCardStatus1Png);
  hiddenCard->turnOffCard();
  hiddenCard->setPosition(kHiddenCardAt);
  bonusPanel->addChild(hiddenCard);
  initMenu();
  messageLabel = engine::BitmapLabel::create("", assets::kFontComboFnt);
  messageLabel->setPosition(480, 320);
  bonusPanel->addChild(messageLabel);
}

void OTTLayer::initMenu() {
  auto card = [](const char* picture, float x, auto handler) {
    auto item = ImageMenuItem::create(picture, picture, handler);
    // The cards wait far below the screen until deal places them.
    item->setPosition(x, -2000);
    return item;
  };
  choiceItem1 = card(assets::kCardStatus1Png, 200, [this](engine::MenuItem*) { bonusStatus1(); });
  choiceItem2 = card(assets::kCardStatus2Png, 480, [this](engine::MenuItem*) { bonusStatus2(); });
  choiceItem3 = card(assets::kCardStatus3Png, 760, [this](engine::MenuItem*) { bonusStatus3(); });
  closeButton = ImageMenuItem::create(assets::kBonusClosePng, assets::kBonusClosehvPng,
                                      [this](engine::MenuItem*) { bonusNextScene(); });
  closeButton->setPosition(2760, 200);
  auto menu = engine::Menu::create();
  // With the menu at the origin, item positions are the panel's own coordinates.
  menu->setPosition(0, 0);
  for (const auto& item : {choiceItem1, choiceItem2, choiceItem3, closeButton}) menu->addItem(item);
  bonusPanel->addChild(menu);
}

void OTTLayer::bonusHide() {
  bonusPanel->setPosition(kHiddenAt);
  for (const auto& item : {choiceItem1, choiceItem2, choiceItem3})
    item->runAction(Act::fadeOut(0.001f));
  hiddenCard->turnOffCard();
  // Takes away the prize of the last win; bonusShow does the same, so an old prize does not stay
  // on a new round.
  bonusPanel->removeChildByTag(kPrizeTag);
}

void OTTLayer::bonusShow() {
  hiddenCard->turnOffCard();
  messageLabel->setText(kAnnounce);
  // The handler unschedules itself, so this repeating timer fires once for each round's deal.
  schedule(kTypingKey, kDealDelay, [this](float) { typingFinished(); });
  bonusPanel->removeChildByTag(kPrizeTag);
  for (const auto& item : {choiceItem1, choiceItem2, choiceItem3}) {
    item->setScale(1);
    // Ends what is left of earlier animations, such as the fade from bonusHide, before the card is
    // placed anew.
    item->stopAllActions();
    item->setPosition(kOffScreen);
  }
  hiddenCard->setPosition(kOffScreen);
  hiddenCard->setOpacity(255);
  hiddenCard->setScale(1);
  bonusPanel->setPosition(0, 0);
}

void OTTLayer::typingFinished() {
  playButtonSound();
  // Must come before the branch: on a draw, outcome leads to bonusShow, which schedules this same
  // key again, and unscheduling afterwards would cancel the next deal.
  unschedule(kTypingKey);
  // playerChoice tells the two uses of the timer apart: 0 before a pick, 1 to 3 after one.
  if (playerChoice == 0)
    deal();
  else
    outcome();
}

void OTTLayer::deal() {
  messageLabel->runAction(Act::fadeOut(1));
  for (const auto& item : {choiceItem1, choiceItem2, choiceItem3}) {
    item->runAction(Act::fadeIn(0.5f));
    // All three start from the centre, because the moves below are relative to where a card
    // stands.
    item->setPosition(kCentreCard);
  }
  choiceItem1->runAction(Act::moveBy(0.5f, {-kFanOut, 0}));
  choiceItem3->runAction(Act::moveBy(0.5f, {kFanOut, 0}));
  hiddenCard->setPosition(kHiddenCardAt);
  hiddenCard->setOpacity(0);
  hiddenCard->runAction(Act::fadeIn(0.5f));
  // Taps count from here until the first one, which choose uses up.
  choosing = true;
}

void OTTLayer::outcome() {
  // Back to 0 so that the next typingFinished deals again. The verdict was already worked out in
  // bonusShowResult, so clearing the choice and the hidden sign loses nothing.
  playerChoice = 0;
  hiddenValue = 1;
  // After a draw the button stays where it is, as another round follows.
  if (verdict != kDraw) {
    closeButton->setPosition(kCloseIn);
    closeButton->runAction(Act::moveTo(0.5f, kCloseAt));
  }
  bonusActionResult();
}

void OTTLayer::bonusStatus1() {
  choose(1);
}

void OTTLayer::bonusStatus2() {
  choose(2);
}

void OTTLayer::bonusStatus3() {
  choose(3);
}

void OTTLayer::choose(int sign) {
  // A tap before the deal or after a pick is ignored, without even a click.
  if (!choosing) return;
  playButtonSound();
  choosing = false;
  playerChoice = sign;
  const std::array<ImageMenuItem*, 3> items{choiceItem1.get(), choiceItem2.get(),
                                            choiceItem3.get()};
  ImageMenuItem* chosen = items[sign - 1];
  // Runs at the end of the chosen card's sequence: after 0.5 + 0.2 + 1.2 = 1.9 seconds for the
  // centre card, and 0.5 + 0.5 + 0.2 + 1.2 = 2.4 for an outer one. The hidden card's flip takes
  // 0.25 seconds, so its face is up well before the verdict.
  auto reveal = [this] { bonusShowResult(); };
  if (sign == 2) {
    // Already in the centre: it only grows.
    chosen->runAction(Act::sequence({Act::delay(0.5f), Act::scaleTo(0.2f, kChosenScale),
                                     Act::delay(1.2f), Act::callback(reveal)}));
  } else {
    // An outer card grows at once, so the later scaleTo finds it at full size and only takes up
    // its 0.2 seconds.
    chosen->setScale(kChosenScale);
    chosen->runAction(
        Act::sequence({Act::delay(0.5f), Act::moveTo(0.5f, kCentreCard),
                       Act::scaleTo(0.2f, kChosenScale), Act::delay(1.2f), Act::callback(reveal)}));
  }
  for (ImageMenuItem* other : items) {
    if (other == chosen) continue;
    other->runAction(Act::sequence({Act::fadeOut(0.5f), Act::moveTo(0.1f, kGone)}));
  }
  bonusShowHidenCard();
}

void OTTLayer::bonusShowHidenCard() {
  // The hidden sign is drawn only now, after the pick, and lies from 1 to 3.
  hiddenValue = 1 + engine::Engine::get().random().uniform(3);
  std::array<char, 32> front{};
  std::snprintf(front.data(), front.size(), assets::kCardStatusDPng, hiddenValue);
  // Set before the turn, since the card reads its front picture in the middle of the flip.
  hiddenCard->sFront(front.data());
  hiddenCard->showCard();
}

void OTTLayer::bonusShowResult() {
  messageLabel->setPosition(kVerdictAt);
  messageLabel->runAction(Act::fadeIn(0.5f));
  // Must be judged here, while both signs are still set; outcome clears them when the timer fires.
  verdict = judge(playerChoice, hiddenValue);
  messageLabel->setText(verdictText(verdict));
  hiddenCard->runAction(Act::fadeOut(0.5f));
  schedule(kTypingKey, kOutcomeDelay, [this](float) { typingFinished(); });
}

// A loss needs nothing more, as outcome has already sent in the close button.
void OTTLayer::bonusActionResult() {
  if (verdict == kDraw)
    bonusShow();
  else if (verdict == kWin)
    payPrize();
}

void OTTLayer::payPrize() {
  const int prize = prizeFor(engine::Engine::get().random().uniform(4));
  // Coins are counted only when the layer's parent is a run; under another parent the label still
  // appears but nothing is added.
  if (auto* run = dynamic_cast<SurviveScene*>(parent()))
    run->coinCount = SaveKeys::countUp(run->coinCount, prize);
  auto label = engine::BitmapLabel::create("You got " + std::to_string(prize) + " Coins",
                                           assets::kHobo32Fnt);
  playButtonSound();
  // The tag is how bonusHide and bonusShow find this label to remove it.
  bonusPanel->addChild(label, kPrizeZ, kPrizeTag);
  label->setPosition(kPrizeAt);
  label->setOpacity(0);
  // Starts invisible and is fully shown after 0.8 seconds.
  label->runAction(Act::sequence({Act::delay(0.5f), Act::fadeIn(0.3f)}));
}

void OTTLayer::bonusNextScene() {
  playButtonSound();
  bonusHide();
  // The home screen's hidden copy has no run to lead on to.
  if (auto* run = dynamic_cast<SurviveScene*>(parent())) run->showGameOver();
}
