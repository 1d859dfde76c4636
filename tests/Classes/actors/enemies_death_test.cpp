// Each regular enemy's death show, and the sounds and looks it is created with.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/RoboBig.h"
#include "actors/Robot.h"
#include "actors/RobotBay1.h"
#include "actors/RobotRun1.h"
#include "actors/Satthu.h"
#include "actors/SpaceShip.h"
#include "enemies_fixture.h"
#include "engine/core/Log.h"
#include "services/AssetCatalog.h"

namespace {

// One row for each kind of death. fallSeconds is read only when groundY is zero or more, so the
// rows that stay put leave it 0.
struct DeathCase {
  std::string name;
  std::function<Enemy*(EnemyFixture&)> make;
  bool vanishes;  // the body is detached at once
  bool smokes;
  float groundY;  // where the fall ends; < 0: it stays where it is
  float fallSeconds;
  const char* sound;  // nullptr: silent
};

class Death : public EnemyFixture, public ::testing::WithParamInterface<DeathCase> {
 public:
  // Wraps the spawning of a T so the table can be built before a fixture exists. The draws are
  // captured by value and so outlive the table's temporaries. The cast back to Death holds because
  // Show passes itself.
  template <class T>
  static std::function<Enemy*(EnemyFixture&)> maker(std::deque<uint32_t> draws, float y) {
    return [draws, y](EnemyFixture& f) -> Enemy* {
      return static_cast<Death&>(f).spawn<T>(500, y, draws);
    };
  }
};

TEST_P(Death, Show) {
  const DeathCase& c = GetParam();
  Enemy* enemy = c.make(*this);
  // Alive for a moment first, so that the death is measured from wherever the enemy has got to.
  harness.advance(0.2f);
  const engine::Vec2 killedAt = enemy->position();
  // Compared as a difference, so sounds played before the kill do not count.
  const int soundsBefore = c.sound ? effects(c.sound) : 0;
  enemy->onAttackWithDamage(1);
  EXPECT_EQ(enemy->state, Enemy::kDying);
  EXPECT_EQ(bodyAttached(*enemy), !c.vanishes);
  EXPECT_EQ(hasSmoke(*enemy), c.smokes);
  if (c.sound) {
    EXPECT_EQ(effects(c.sound), soundsBefore + 1);
  }
  if (c.groundY < 0) {
    harness.advance(2);
    EXPECT_EQ(enemy->position(), killedAt);
  } else {
    // Sampled 0.05 s before and after the landing: a 0.8 s fall is still above the ground at 0.75
    // s and on it at 0.85 s. The further second shows that it sinks no lower.
    harness.advance(c.fallSeconds - 0.05f);
    EXPECT_GT(enemy->y(), c.groundY);
    harness.advance(0.1f);
    EXPECT_NEAR(enemy->y(), c.groundY, 0.01f);
    harness.advance(1);
    EXPECT_NEAR(enemy->y(), c.groundY, 0.01f);
  }
  // A dead enemy stays on the field until the scene drops it.
  EXPECT_EQ(enemy->parent(), run->playLayer.get());
  EXPECT_EQ(enemy->state, Enemy::kDying);
}

// RobotRun1 is killed at the top of its first hop: 10 hops over 5 s, so 0.25 s in it is
// 100 px up, at 238, and falls (238 - 138) / 400 + 0.1 = 0.35 s to 168.
INSTANTIATE_TEST_SUITE_P(
    Types, Death,
    ::testing::Values(
        DeathCase{"Robot", Death::maker<Robot>({}, 138), false, false, -1, 0, nullptr},
        DeathCase{"RoboBig", Death::maker<RoboBig>({}, 300), true, false, -1, 0, assets::kDie1Mp3},
        DeathCase{"Satthu", Death::maker<Satthu>({}, 300), true, false, -1, 0, assets::kDie1Mp3},
        DeathCase{"RobotBay1GasBag", Death::maker<RobotBay1>({1, 1, 0}, 300), true, false, -1, 0,
                  assets::kDie1Mp3},
        DeathCase{"RobotBay1Saucer", Death::maker<RobotBay1>({0, 0, 1, 0}, 300), false, true, 110,
                  0.8f, assets::kDie1Mp3},
        DeathCase{"RobotBay1SmallSaucer", Death::maker<RobotBay1>({2, 0, 0}, 300), false, true, 110,
                  0.8f, assets::kDie1Mp3},
        DeathCase{"SmallSpaceShip", Death::maker<SpaceShip>({0, 1, 0}, 300), false, true, 110, 0.8f,
                  assets::kDie1Mp3},
        DeathCase{"BigSpaceShip", Death::maker<SpaceShip>({1, 1, 0}, 300), false, true, 180, 0.8f,
                  assets::kDie1Mp3}),
    [](const auto& info) { return info.param.name; });

TEST_F(EnemyFixture, AJumperKilledHighFallsFastToTheGround) {
  auto* jumper = spawn<RobotRun1>(500, 138, {0});
  // A quarter second is the top of the first half-second hop, 100 px above the start.
  harness.advance(0.25f);
  ASSERT_NEAR(jumper->y(), 238, 1);
  const float killedY = jumper->y();
  const float killedX = jumper->x();
  jumper->onAttackWithDamage(1);
  EXPECT_TRUE(hasSmoke(*jumper));
  EXPECT_EQ(effects(assets::kDie2Mp3), 1);
  // The time comes from the measured height, since the peak is only known to within 1 px. From 238
  // it is 100 / 400 + 0.1 = 0.35 s, although the fall ends at 168, not at 138.
  const float fall = (killedY - 138) / 400 + 0.1f;
  harness.advance(fall - 0.05f);
  EXPECT_GT(jumper->y(), 168);
  harness.advance(0.1f);
  EXPECT_NEAR(jumper->y(), 168, 0.01f);
  EXPECT_FLOAT_EQ(jumper->x(), killedX);
}

TEST_F(EnemyFixture, TheRobotLogsItsGreetingEachTimeOneIsMade) {
  auto& log = harness.engine().log();
  const auto greetings = [&log] {
    int n = 0;
    for (const auto& line : log.lines())
      if (line.find("ok girl;") != std::string::npos) ++n;
    return n;
  };
  // Taken first, since the log may already hold greetings from earlier.
  const int before = greetings();
  spawn<Robot>(500, 138);
  spawn<Robot>(600, 138);
  EXPECT_EQ(greetings(), before + 2);
}

struct BirthCase {
  std::string name;
  std::function<Enemy*(EnemyFixture&)> make;
  const char* sound;  // nullptr: silent
};

class Birth : public EnemyFixture, public ::testing::WithParamInterface<BirthCase> {
 public:
  // Like the maker in Death, but at a fixed height, because only the creation matters here.
  template <class T>
  static std::function<Enemy*(EnemyFixture&)> maker(std::deque<uint32_t> draws) {
    return [draws](EnemyFixture& f) -> Enemy* {
      return static_cast<Birth&>(f).spawn<T>(500, 300, draws, false);
    };
  }
};

TEST_P(Birth, Sound) {
  const BirthCase& c = GetParam();
  // The total catches a wrong extra sound, which a count of the expected one alone would miss.
  const int before = harness.audio().count("effect");
  Enemy* enemy = c.make(*this);
  EXPECT_EQ(enemy->kind, Enemy::kRegular);
  EXPECT_EQ(enemy->side, Enemy::kEnemySide);
  EXPECT_EQ(enemy->contactDamage, 1);
  if (c.sound) {
    EXPECT_EQ(harness.audio().count("effect"), before + 1);
    EXPECT_EQ(effects(c.sound), 1);
  } else {
    EXPECT_EQ(harness.audio().count("effect"), before);
  }
}

// The first draw picks the variant: for RobotBay1 0 is the saucer, 1 the gas bag and 2 the small
// saucer; for SpaceShip 0 is the small ship and 1 the big one. A later draw decides whether it is
// heard: a gas bag is loud on 3 and silent on 2, a saucer loud on 0 and silent on 1, a big ship
// loud on 3 and silent on 4.
INSTANTIATE_TEST_SUITE_P(
    Types, Birth,
    ::testing::Values(
        BirthCase{"Robot", Birth::maker<Robot>({}), nullptr},
        BirthCase{"RobotRun1", Birth::maker<RobotRun1>({}), nullptr},
        BirthCase{"RoboBig", Birth::maker<RoboBig>({}), assets::kBegin2Mp3},
        BirthCase{"Satthu", Birth::maker<Satthu>({}), assets::kBegin2Mp3},
        BirthCase{"GasBagLoud", Birth::maker<RobotBay1>({1, 3}), assets::kBegin1Mp3},
        BirthCase{"GasBagQuiet", Birth::maker<RobotBay1>({1, 2}), nullptr},
        BirthCase{"SaucerLoud", Birth::maker<RobotBay1>({0, 7, 0}), assets::kBegin2Mp3},
        BirthCase{"SaucerQuiet", Birth::maker<RobotBay1>({0, 7, 1}), nullptr},
        BirthCase{"SmallSaucer", Birth::maker<RobotBay1>({2, 7}), nullptr},
        BirthCase{"SmallShipLoud", Birth::maker<SpaceShip>({0, 0}), assets::kBegin1Mp3},
        BirthCase{"BigShipLoud", Birth::maker<SpaceShip>({1, 3}), assets::kBegin2Mp3},
        BirthCase{"BigShipQuiet", Birth::maker<SpaceShip>({1, 4}), nullptr}),
    [](const auto& info) { return info.param.name; });

TEST_F(EnemyFixture, TheSaucersSpeedIsDrawnAndSetsItsFlightTime) {
  // Variant 0 at -200 - 100 px/s: the 2000 px flight takes 2000 / 300 s.
  auto* saucer = spawn<RobotBay1>(500, 300, {0, 100, 1, 0});
  EXPECT_EQ(saucer->speed, -300);
  EXPECT_FALSE(saucer->armed);
  const float startX = saucer->x();
  // Half of the 6.67 s flight covers 1000 of the 2000 px; the tolerance of 2 allows for part of a
  // frame.
  harness.advance(2000.f / 300 / 2);
  EXPECT_NEAR(saucer->x(), startX - 1000, 2);
  // Half a second more than the rest of the flight: at 300 px/s an unstopped saucer would be 150
  // px too far.
  harness.advance(2000.f / 300 / 2 + 0.5f);
  EXPECT_NEAR(saucer->x(), startX - 2000, 0.5f);
  EXPECT_NEAR(saucer->y(), 300, 0.5f);
}

}  // namespace
