#pragma once
// The bonus game's hidden card: a face picture that turns over with a quick edge-on flip.
// The face swaps in the middle of the flip, so faceUp tells what was showing then.

#include <string>

#include "engine/core/Sprite.h"

class CardNode : public engine::Sprite {
 public:
  static engine::RefPtr<CardNode> create();
  bool init() override;

  // The front shown by the next flip to the front.
  void sFront(const std::string& name);
  void showCard();
  void turnOffCard();
  void flip();
  void changeFace();

  engine::RefPtr<engine::Sprite> face;
  std::string backPicture;
  std::string frontPicture;
  bool faceUp = false;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  CardNode() = default;
};
