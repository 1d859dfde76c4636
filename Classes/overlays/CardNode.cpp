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
  return true;
}

void CardNode::sFront(const std::string& name) {
  frontPicture = name;
}

void CardNode::showCard() {
  if (!faceUp) flip();
}

void CardNode::turnOffCard() {
  if (faceUp) flip();
}

void CardNode::flip() {
  runAction(Act::sequence({Act::orbitCamera(kHalfFlipSeconds, 1, 0, 0, 90, 0, 0),
                           Act::callback([this] { changeFace(); }),
                           Act::orbitCamera(kHalfFlipSeconds, 1, 0, 270, 90, 0, 0)}));
}

void CardNode::changeFace() {
  face->setPicture(faceUp ? backPicture : frontPicture);
  faceUp = !faceUp;
}
