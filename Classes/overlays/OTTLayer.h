#pragma once
// "One Two Three! Shoot": the bonus card game offered after a good run. The player picks one
// of three signs, a hidden card turns over, 1 beats 2, 2 beats 3 and 3 beats 1. A win pays
// coins into the run's coin count, a draw deals again, a loss pays nothing; the close button
// leads on to the run's result panel.

#include "engine/core/BitmapLabel.h"
#include "engine/core/ImageMenuItem.h"
#include "engine/core/Layer.h"
#include "overlays/CardNode.h"

class OTTLayer : public engine::Layer {
 public:
  // verdict values.
  static constexpr int kDraw = 1;
  static constexpr int kLoss = 2;
  static constexpr int kWin = 3;
  // Tag of the prize label inside bonusPanel.
  static constexpr int kPrizeTag = 100;

  static engine::RefPtr<OTTLayer> create();
  bool init() override;

  void bonusShow();
  void bonusHide();
  void typingFinished();
  void bonusStatus1();
  void bonusStatus2();
  void bonusStatus3();
  void bonusShowHidenCard();
  void bonusShowResult();
  void bonusActionResult();
  void bonusNextScene();

  engine::RefPtr<engine::Layer> bonusPanel;
  engine::RefPtr<engine::ImageMenuItem> choiceItem1;
  engine::RefPtr<engine::ImageMenuItem> choiceItem2;
  engine::RefPtr<engine::ImageMenuItem> choiceItem3;
  engine::RefPtr<engine::ImageMenuItem> closeButton;
  engine::RefPtr<CardNode> hiddenCard;
  engine::RefPtr<engine::BitmapLabel> messageLabel;
  int hiddenValue = 1;
  int playerChoice = 0;
  bool choosing = false;
  int verdict = 0;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  OTTLayer() = default;
  void initPanel();
  void initMenu();
  // The tap on choice card `sign`.
  void choose(int sign);
  void deal();
  void outcome();
  void payPrize();
};
