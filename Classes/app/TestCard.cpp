/*
 * Draws a fixed picture for checking colours, edges, centre and motion by eye. scene() wraps the
 * card in a scene, and init() builds it from plain boxes through addBox(), plus one turning
 * square. The coordinates assume the 960 x 640 design area that GameApplication::setUpView() sets.
 */
#include "app/TestCard.h"

#include <array>

#include "engine/core/Act.h"
#include "engine/core/ColorLayer.h"

using engine::Color4B;
using engine::Rect;

engine::RefPtr<engine::Scene> TestCard::scene() {
  auto scene = engine::Scene::create();
  // If the card cannot be made, the scene is still returned, just without it.
  if (auto card = create()) scene->addChild(card);
  return scene;
}

engine::RefPtr<TestCard> TestCard::create() {
  return engine::makeRef<TestCard>();
}

void TestCard::addBox(Color4B color, Rect box) {
  auto layer = engine::ColorLayer::create(color, box.size);
  layer->setPosition(box.origin);
  addChild(layer);
}

bool TestCard::init() {
  if (!Layer::init()) return false;
  constexpr float kWidth = 960, kHeight = 640, kCorner = 40;
  addBox({24, 24, 32, 255}, {0, 0, kWidth, kHeight});
  const std::array<Color4B, 7> bars{{{192, 192, 192, 255},
                                     {192, 192, 0, 255},
                                     {0, 192, 192, 255},
                                     {0, 192, 0, 255},
                                     {192, 0, 192, 255},
                                     {192, 0, 0, 255},
                                     {0, 0, 192, 255}}};
  // Seven bars of about 137.1 each fill the width; whole pixels of 137 would leave one uncovered
  // at the right.
  const float barWidth = kWidth / bars.size();
  for (size_t i = 0; i < bars.size(); ++i)
    addBox(bars[i], {barWidth * static_cast<float>(i), 400, barWidth, 160});
  // A different colour in each corner shows up a mirrored or turned picture.
  addBox({255, 255, 255, 255}, {0, 0, kCorner, kCorner});
  addBox({255, 0, 0, 255}, {kWidth - kCorner, 0, kCorner, kCorner});
  addBox({0, 255, 0, 255}, {0, kHeight - kCorner, kCorner, kCorner});
  addBox({0, 0, 255, 255}, {kWidth - kCorner, kHeight - kCorner, kCorner, kCorner});
  addBox({255, 255, 255, 255}, {kWidth / 2 - 2, kHeight / 2 - 30, 4, 60});
  addBox({255, 255, 255, 255}, {kWidth / 2 - 30, kHeight / 2 - 2, 60, 4});

  // Turns while the loop runs: a frozen square means stepping stopped.
  auto spinner = engine::ColorLayer::create({255, 160, 0, 255}, {80, 80});
  // Makes the square turn about its own centre, once every 2 s.
  spinner->setAnchor({0.5f, 0.5f});
  spinner->setPosition(kWidth / 2, 200);
  spinner->runAction(engine::Act::repeatForever(engine::Act::rotateBy(2, 360)));
  addChild(spinner);
  return true;
}
