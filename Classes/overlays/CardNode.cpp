#include "overlays/CardNode.h"

#include "engine/core/Act.h"
#include "services/AssetCatalog.h"

using engine::Act;

namespace {

// Each half of the flip turns the card a quarter: edge-on at its middle.
constexpr float kHalfFlipSeconds = 0.125f;

}  // namespace

engine::RefPtr<CardNode> CardNode::create() {
  return engine::makeRef<CardNode>();
}

bool CardNode::init() {
  if (!Sprite::init()) return false;
  backPicture = assets::kCardBackPng;
  frontPicture = assets::kCardStatus1Png;
  face = Sprite::create(backPicture);
  if (!face) return false;
  addChild(face);
  faceUp = false;
  headingUp_ = false;
  return true;
}

void CardNode::sFront(const std::string& name) {
  frontPicture = name;
}

void CardNode::showCard() {
  if (!headingUp_) flip();
}

void CardNode::turnOffCard() {
  if (headingUp_) flip();
}

void CardNode::flip() {
  headingUp_ = !headingUp_;
  // A flip the other way still running (the face it would swap to no longer wanted) stops.
  stopAction(flip_.get());
  flip_ = Act::sequence({Act::orbitCamera(kHalfFlipSeconds, 1, 0, 0, 90, 0, 0),
                         Act::callback([this] { changeFace(); }),
                         Act::orbitCamera(kHalfFlipSeconds, 1, 0, 270, 90, 0, 0)});
  runAction(flip_);
}

void CardNode::changeFace() {
  // The other face, unless the flip it stopped had not reached its middle: then the same side
  // again, with a front set since.
  faceUp = headingUp_;
  face->setPicture(faceUp ? frontPicture : backPicture);
}
