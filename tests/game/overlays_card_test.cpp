// The hidden card's flip: it turns edge-on, swaps its face at the middle and turns back;
// a new front shows only with the next flip to the front.

#include <gtest/gtest.h>

#include "engine/core/Texture.h"
#include "harness/Harness.h"
#include "overlays/CardNode.h"
#include "services/AssetCatalog.h"

namespace {

class CardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto scene = engine::Scene::create();
    card = CardNode::create();
    ASSERT_NE(card, nullptr);
    card->setPosition(480, 320);
    scene->addChild(card);
    harness.show(scene);
  }
  std::string facePicture() { return card->face->texture()->file(); }

  harness::Harness harness;
  engine::RefPtr<CardNode> card;
};

TEST_F(CardTest, TheFaceSwapsAtTheMiddleOfTheFlip) {
  EXPECT_FALSE(card->faceUp);
  EXPECT_EQ(facePicture(), assets::kCardBackPng);
  card->sFront(assets::kCardStatus3Png);
  EXPECT_EQ(facePicture(), assets::kCardBackPng);

  card->showCard();
  harness.advance(0.1f);
  EXPECT_FALSE(card->faceUp);
  EXPECT_GT(card->orbitAngle(), 45);
  harness.advance(0.05f);
  EXPECT_TRUE(card->faceUp);
  EXPECT_EQ(facePicture(), assets::kCardStatus3Png);
  harness.advance(0.15f);
  EXPECT_EQ(card->runningActionCount(), 0);
  EXPECT_TRUE(harness.savePng("overlays_card_front.png"));

  // Showing a card already face up does nothing; turning it off brings the back again.
  card->showCard();
  EXPECT_EQ(card->runningActionCount(), 0);
  card->turnOffCard();
  harness.advance(0.3f);
  EXPECT_FALSE(card->faceUp);
  EXPECT_EQ(facePicture(), assets::kCardBackPng);
}

}  // namespace
