#pragma once
// The bonus game's hidden card: a face picture that turns over with a quick edge-on flip.
// The face swaps in the middle of the flip, so faceUp tells what was showing then. A turn asked
// for while the card still flips the other way takes over from that flip: the card ends on the
// face last asked for, whatever the flip was doing.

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
  // Shows the face the flip is heading for.
  void changeFace();

  engine::RefPtr<engine::Sprite> face;
  std::string backPicture;
  std::string frontPicture;
  bool faceUp = false;

 private:
  template <class T, class... Args>
  friend engine::RefPtr<T> engine::makeRef(Args&&...);
  CardNode() = default;
  // The face the card shows once its flip is over.
  bool headingUp_ = false;
  engine::RefPtr<engine::Action> flip_;
};
