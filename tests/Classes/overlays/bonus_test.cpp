// The bonus card game inside a run: one tap per deal, the verdict of each pair of signs, a
// draw deals again, a win pays its prize into the run's coins before the close button comes
// in, and the close button hides the game and leads on to the results.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "menus/ShopHelper.h"
#include "overlays/OTTLayer.h"
#include "run_fixture.h"
#include "services/AssetCatalog.h"

namespace {

// Drives the bonus card game on top of a live run, with the random draws scripted so that the
// hidden card and the prize are known beforehand. The fixture opens a run and adds a hidden game
// to it; a test then shows the game, taps a card and steps the engine until the verdict turns
// non-zero. Draws are consumed in order, the hidden sign first and the prize after it, so a script
// has to be set before the tap. Coins are read from the run itself, which is how a payout becomes
// visible.
constexpr engine::Vec2 kCardPoints[] = {{200, 200}, {480, 200}, {760, 200}};
// The same point as the third card: the close button comes to rest where sign 3 was dealt.
constexpr engine::Vec2 kClosePoint{760, 200};
constexpr const char* kAnnounce = "One Two Three! Shoot";

class BonusTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    newGame();
  }
  // A fresh run holding a fresh, hidden game, as at a game over.
  void newGame() {
    // Opening a run replaces the previous one, so tests that loop over cases call this again and
    // read their starting coins afterwards.
    open();
    game = OTTLayer::create();
    ASSERT_NE(game, nullptr);
    game->setPosition(0, 0);
    run->addChild(game, 999);
  }
  // Shows the game and waits until the cards have fanned out.
  void deal() {
    game->bonusShow();
    // The wait has to cover the whole fan, because a tap counts while choosing is true and the
    // cards reach their points just before that.
    harness.advance(0.6f);
    ASSERT_TRUE(game->choosing);
  }
  // Signs run from 1 to 3 while the points are indexed from 0; any other sign would read outside
  // the array.
  void tapCard(int sign) { harness.tap(kCardPoints[sign - 1]); }
  // Steps until the verdict shows; returns the seconds that took.
  float untilVerdict() {
    int frames = 0;
    while (game->verdict == 0 && frames < 600) {
      harness.step();
      ++frames;
    }
    return frames * engine::Engine::kStep;
  }
  // Plays one deal: the hidden card draws `hiddenSign`, the player picks `sign`; then waits
  // for the outcome and the close button's slide.
  void play(int sign, int hiddenSign, uint32_t prizeDraw = 0) {
    // Signs are drawn zero-based, so hidden sign 2 is scripted as 1. play(1, 2, 3) therefore
    // scripts {1, 3}: the hidden card takes the 1 and the prize takes the 3.
    harness.engine().random().script({static_cast<uint32_t>(hiddenSign - 1), prizeDraw});
    ASSERT_NE(sign, hiddenSign) << "a draw deals again";
    deal();
    tapCard(sign);
    untilVerdict();
    harness.advance(0.7f);
  }
  std::array<engine::ImageMenuItem*, 3> cards() {
    return {game->choiceItem1.get(), game->choiceItem2.get(), game->choiceItem3.get()};
  }
  // A missing label and a child of another type both give an empty string, so a failed comparison
  // shows text instead of crashing on a null pointer.
  std::string prizeText() {
    auto* label = dynamic_cast<engine::BitmapLabel*>(game->bonusPanel->childByTag(100));
    return label ? label->text() : "";
  }

  engine::RefPtr<OTTLayer> game;
};

TEST_F(BonusTest, StartsHiddenAndShowsTheAnnouncementThenTheDeal) {
  // Hidden means parked outside the screen: the panel stays a child of the game and is moved back
  // to the origin when shown.
  EXPECT_EQ(game->bonusPanel->position(), engine::Vec2(2000, 2000));
  EXPECT_FALSE(game->choosing);
  EXPECT_FALSE(game->hiddenCard->faceUp);

  game->bonusShow();
  EXPECT_EQ(game->bonusPanel->position(), engine::Vec2(0, 0));
  EXPECT_EQ(game->messageLabel->text(), kAnnounce);
  harness.advance(0.6f);
  EXPECT_TRUE(game->choosing);
  for (int sign = 1; sign <= 3; ++sign) {
    const engine::Vec2 at = cards()[sign - 1]->position();
    EXPECT_NEAR(at.x, kCardPoints[sign - 1].x, 0.01f);
    EXPECT_NEAR(at.y, kCardPoints[sign - 1].y, 0.01f);
  }
  EXPECT_EQ(game->hiddenCard->position(), engine::Vec2(780, 480));
  EXPECT_FALSE(game->hiddenCard->faceUp);
  EXPECT_TRUE(harness.savePng("overlays_bonus_deal.png"));
}

TEST_F(BonusTest, OnlyTheFirstTapOfADealCounts) {
  // The first value makes the hidden card sign 2. The two spare values are there to expose a
  // second draw, which would leave fewer than two in the script.
  harness.engine().random().script({1, 0, 0});
  deal();
  tapCard(1);
  EXPECT_EQ(game->playerChoice, 1);
  EXPECT_FALSE(game->choosing);
  // Counted after the accepted tap, so its own click is excluded and a sound from one of the
  // ignored taps would show.
  const int sounds = effects(assets::kButtonMp3);
  tapCard(2);
  tapCard(1);
  harness.tap(kCardPoints[2]);
  EXPECT_EQ(game->playerChoice, 1);
  EXPECT_EQ(effects(assets::kButtonMp3), sounds);
  // The hidden card drew once, at the tap.
  EXPECT_EQ(harness.engine().random().scriptedLeft(), 2u);
  EXPECT_EQ(game->hiddenValue, 2);
}

// The nine cases follow from (hidden - sign) modulo 3: 0 is a draw, 1 a win and 2 a loss. Sign 3
// against 1 gives -2, which is 1 modulo 3, so it wins.
TEST_F(BonusTest, VerdictOfEveryPairOfSigns) {
  struct Case {
    int sign;
    int hidden;
    int verdict;
    const char* text;
  };
  const Case cases[] = {
      {1, 1, OTTLayer::kDraw, "Draw!"},     {1, 2, OTTLayer::kWin, "You Win!"},
      {1, 3, OTTLayer::kLoss, "You Lose!"}, {2, 1, OTTLayer::kLoss, "You Lose!"},
      {2, 2, OTTLayer::kDraw, "Draw!"},     {2, 3, OTTLayer::kWin, "You Win!"},
      {3, 1, OTTLayer::kWin, "You Win!"},   {3, 2, OTTLayer::kLoss, "You Lose!"},
      {3, 3, OTTLayer::kDraw, "Draw!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sign " << c.sign << " against " << c.hidden);
    newGame();
    harness.engine().random().script({static_cast<uint32_t>(c.hidden - 1)});
    deal();
    tapCard(c.sign);
    // The hidden card turns over right at the tap.
    harness.advance(0.3f);
    EXPECT_TRUE(game->hiddenCard->faceUp);
    EXPECT_EQ(game->hiddenCard->frontPicture, "card_status" + std::to_string(c.hidden) + ".png");
    untilVerdict();
    EXPECT_EQ(game->verdict, c.verdict);
    EXPECT_EQ(game->messageLabel->text(), c.text);
  }
}

TEST_F(BonusTest, ADrawDealsAgainAndCannotBeLeft) {
  // Scripts hidden sign 2 against the tapped sign 2, which forces the draw.
  harness.engine().random().script({1});
  deal();
  tapCard(2);
  untilVerdict();
  EXPECT_EQ(game->messageLabel->text(), "Draw!");
  harness.advance(0.12f);
  EXPECT_EQ(game->messageLabel->text(), kAnnounce);
  EXPECT_EQ(game->playerChoice, 0);
  harness.advance(0.6f);
  EXPECT_TRUE(game->choosing);
  // Still 2000 to the right of its resting place, so after a draw there is no button on screen to
  // leave by.
  EXPECT_EQ(game->closeButton->position(), engine::Vec2(2760, 200));
  EXPECT_EQ(game->bonusPanel->childByTag(OTTLayer::kPrizeTag), nullptr);
}

TEST_F(BonusTest, AWinPaysItsPrizeIntoTheRunBeforeTheCloseButton) {
  struct Case {
    uint32_t draw;
    int prize;
  };
  // Draws 2 and 3 both pay 300, which is what makes the big prize twice as likely as either small
  // one.
  for (const Case& c : {Case{0, 100}, Case{1, 150}, Case{2, 300}, Case{3, 300}}) {
    SCOPED_TRACE(c.prize);
    newGame();
    const int coins = run->coinCount;
    play(1, 2, c.draw);
    EXPECT_EQ(game->verdict, OTTLayer::kWin);
    EXPECT_EQ(run->coinCount, coins + c.prize);
    EXPECT_EQ(prizeText(), "You got " + std::to_string(c.prize) + " Coins");
    EXPECT_EQ(game->closeButton->position(), kClosePoint);
  }
  EXPECT_TRUE(harness.savePng("overlays_bonus_win.png"));
}

TEST_F(BonusTest, OverManyWinsTheSmallPrizesComeAQuarterOfTheTimeEachAndTheBigOneHalf) {
  constexpr int kWins = 2000;
  std::map<int, int> seen;
  // Setting the verdict by hand lets the payout step run thousands of times without dealing; the
  // draws here are unscripted.
  game->verdict = OTTLayer::kWin;
  for (int i = 0; i < kWins; ++i) {
    const int coins = run->coinCount;
    game->bonusActionResult();
    ++seen[run->coinCount - coins];
  }
  // Checked before the lookups below, because indexing a map inserts missing keys. A payout of any
  // other amount would show up as a fourth key.
  EXPECT_EQ(seen.size(), 3u);
  // With 2000 wins the standard deviation of these shares is about 0.01, so a margin of 0.04
  // leaves room for chance yet catches a wrong split.
  EXPECT_NEAR(seen[100] / double(kWins), 0.25, 0.04);
  EXPECT_NEAR(seen[150] / double(kWins), 0.25, 0.04);
  EXPECT_NEAR(seen[300] / double(kWins), 0.5, 0.04);
}

TEST_F(BonusTest, ALossPaysNothingAndOffersOnlyTheCloseButton) {
  const int coins = run->coinCount;
  play(1, 3);
  EXPECT_EQ(game->verdict, OTTLayer::kLoss);
  EXPECT_EQ(run->coinCount, coins);
  EXPECT_EQ(game->bonusPanel->childByTag(OTTLayer::kPrizeTag), nullptr);
  EXPECT_EQ(game->closeButton->position(), kClosePoint);
  EXPECT_FALSE(game->choosing);
}

TEST_F(BonusTest, TheCentreSignReachesItsVerdictHalfASecondSooner) {
  struct Case {
    int sign;
    float seconds;
  };
  for (const Case& c : {Case{1, 2.4f}, Case{2, 1.9f}, Case{3, 2.4f}}) {
    SCOPED_TRACE(c.sign);
    newGame();
    // The hidden card copies the tapped sign, so all three cases end in a draw and differ just in
    // which card was picked.
    harness.engine().random().script({static_cast<uint32_t>(c.sign - 1)});
    deal();
    tapCard(c.sign);
    // The tap itself took one step.
    EXPECT_NEAR(untilVerdict() + engine::Engine::kStep, c.seconds, 2 * engine::Engine::kStep);
  }
}

TEST_F(BonusTest, TheCloseButtonHidesTheGameAndOpensTheResultsWithThePrizeSaved) {
  const int before = run->coinCount;
  play(1, 2, 2);
  ASSERT_EQ(run->coinCount, before + 300);
  harness.tap(kClosePoint);
  EXPECT_EQ(game->bonusPanel->position(), engine::Vec2(2000, 2000));
  EXPECT_EQ(game->bonusPanel->childByTag(OTTLayer::kPrizeTag), nullptr);
  // Closing moves the panel away but leaves the game attached to its run.
  EXPECT_EQ(game->parent(), run);
  // The saved total equals the run's own count, so the prize is in it exactly once.
  EXPECT_EQ(ShopHelper::shareShopHelper()->getHeroCoins(), before + 300);
  harness.advance(1);
  EXPECT_TRUE(harness.savePng("overlays_bonus_closed.png"));
}

}  // namespace
