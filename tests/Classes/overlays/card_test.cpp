// The hidden card's flip: it turns edge-on, swaps its face at the middle and turns back;
// a new front shows only with the next flip to the front.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Texture.h"
#include "harness/Harness.h"
#include "overlays/CardNode.h"
#include "services/AssetCatalog.h"

namespace {

class CardTest : public ::testing::Test {
 protected:
  void SetUp() override { newCard(); }
  // A face-down card alone on a fresh screen.
  void newCard() {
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

// A second turn while the card still flips the other way wins, before the flip's middle or
// after it: a quick tap after a draw turns the hidden card face up with its new front.
TEST_F(CardTest, ATurnDuringAFlipTheOtherWayEndsOnTheFaceAskedFor) {
  struct Case {
    const char* name;
    bool startUp;  // the card is face up, and is being turned off
    float after;   // seconds into that flip when the other turn comes
  };
  const Case cases[] = {
      {"shown before the flip's middle", true, 0.05f},
      {"shown after the flip's middle", true, 0.2f},
      {"turned off before the flip's middle", false, 0.05f},
      {"turned off after the flip's middle", false, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newCard();
    card->sFront(assets::kCardStatus2Png);
    if (c.startUp) {
      card->showCard();
      harness.advance(0.3f);
      ASSERT_TRUE(card->faceUp);
      card->sFront(assets::kCardStatus3Png);
      card->turnOffCard();
    } else {
      card->showCard();
    }
    harness.advance(c.after);
    if (c.startUp)
      card->showCard();
    else
      card->turnOffCard();
    harness.advance(0.5f);
    EXPECT_EQ(card->runningActionCount(), 0);
    EXPECT_EQ(card->faceUp, c.startUp);
    EXPECT_EQ(facePicture(), c.startUp ? assets::kCardStatus3Png : assets::kCardBackPng);
    EXPECT_FLOAT_EQ(std::fmod(card->orbitAngle(), 360.0f), 0);
  }
}

}  // namespace
