// The service's own rules: the daily run of a day, the saved states it replays from, the
// rate of posts, and its command line.

#include "ScoresFixture.h"
#include "server/DailyRun.h"
#include "server/RateLimiter.h"
#include "server/SavedStateCheck.h"
#include "server/ServiceCommandLine.h"

namespace scores_test {
namespace {

// Pins rules of the service that need no real replay. The daily run is computed from a time alone,
// first directly and then through a running service whose clock the test moves. Saved states go
// through a table that pairs each JSON text with the key expected to be refused. The rate limiter
// is driven with explicit times in seconds, so nothing waits, and the command line parser is given
// both accepted and refused argument lists.
TEST(DailyRun, TheRuleOfTheDayIsPinned) {
  // Day 20758 since 1970: stage 1 + 20758 mod 3, seed 20758 * 2654435761 mod 2^32.
  const scores::DailyRun day = scores::DailyRun::at(kToday);
  EXPECT_EQ(day.date, "2026-11-01");
  EXPECT_EQ(day.stage, 2);
  EXPECT_EQ(day.seed, 642086454u);
  // One day later is day 20759, whose remainder by 3 is 2, hence stage 3.
  const scores::DailyRun next = scores::DailyRun::at(kToday + 86400);
  EXPECT_EQ(next.date, "2026-11-02");
  EXPECT_EQ(next.stage, 3);
  EXPECT_NE(next.seed, day.seed);
  // One second before 1970 belongs to the day before it, so the division into days has to round
  // down; rounding toward zero would give 1970-01-01.
  EXPECT_EQ(scores::DailyRun::at(-1).date, "1969-12-31");
}

TEST(DailyRun, EveryCallerGetsTheSameRunAllDay) {
  ScratchFolder scratch;
  RunningService service(
      testOptions((scratch.path() / "s.sqlite").string()),
      scores::ScoreService::openStore(testOptions((scratch.path() / "s.sqlite").string())),
      std::make_unique<ScriptedVerifier>());
  service.clock.set(kToday);
  const Reply first = service.get("/api/daily");
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.body,
            nlohmann::json({{"date", "2026-11-01"}, {"stage", 2}, {"seed", 642086454}}));
  // 86399 is the last second of the day, and one second more brings the next date.
  for (int64_t later : {1, 3600 * 12, 86399}) {
    service.clock.set(kToday + later);
    EXPECT_EQ(service.get("/api/daily").body, first.body) << later;
  }
  service.clock.set(kToday + 86400);
  EXPECT_EQ(service.get("/api/daily").body["date"], "2026-11-02");
}

TEST(SavedStateCheck, OnlyStatesTheGameCanReach) {
  // An empty optional means the state is accepted. The rows sit on the edges: level 5 passes and 6
  // does not, mana 15 passes without a stored level and 16 does not, and 2147483648 coins is one
  // more than a 32-bit int holds. Unknown keys such as future-key are let through, while a known
  // key of the wrong type is refused.
  const std::vector<std::pair<std::string, std::optional<std::string>>> states{
      {R"({})", std::nullopt},
      {R"({"KorvathCoins": 120, "userDefautCurrentMana": 15, "best-score": 5348.0,
           "keyGameSoundMusic": true, "userDefautLastTime": "1766589487", "future-key": [1]})",
       std::nullopt},
      {R"({"kTavoMPCurrenLV": 5, "userDefautCurrentMana": 100, "kTavoLifeCurrenLV": 3})",
       std::nullopt},
      {R"({"kTavoMPCurrenLV": 0, "userDefautCurrentMana": 15})", std::nullopt},
      {R"({"kTavoMPCurrenLV": 6})", "kTavoMPCurrenLV"},
      {R"({"kTavoMPCurrenLV": -1})", "kTavoMPCurrenLV"},
      {R"({"kTavoLifeCurrenLV": 4})", "kTavoLifeCurrenLV"},
      {R"({"kTavoLifeCurrenLV": 2.5})", "kTavoLifeCurrenLV"},
      {R"({"userDefautCurrentMana": 16})", "userDefautCurrentMana"},
      {R"({"kTavoMPCurrenLV": 2, "userDefautCurrentMana": 26})", "userDefautCurrentMana"},
      {R"({"userDefautCurrentMana": -1})", "userDefautCurrentMana"},
      {R"({"KorvathCoins": -1})", "KorvathCoins"},
      {R"({"KorvathCoins": 2147483648})", "KorvathCoins"},
      {R"({"KorvathCoins": "lots"})", "KorvathCoins"},
      {R"({"killboss": -3})", "killboss"},
      {R"({"best-score": -1.0})", "best-score"},
      {R"({"last-score": 3e9})", "last-score"},
      {R"({"keyGameSoundEffect": 1})", "keyGameSoundEffect"},
      {R"({"userDefautLastTime": 5})", "userDefautLastTime"},
  };
  for (const auto& [text, key] : states)
    EXPECT_EQ(scores::SavedStateCheck::unreachableKey(nlohmann::json::parse(text)), key) << text;
}

TEST(RateLimiter, ABurstThenOneAtTheRate) {
  scores::RateLimiter limiter(6, 3);  // one post every 10 s after a burst of 3
  // The burst of 3 is used up within one second, which leaves nothing for the fourth post.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", 100));
  EXPECT_FALSE(limiter.allow("a", 100));
  // Callers are counted apart, so the empty allowance of "a" does not hold back "b".
  EXPECT_TRUE(limiter.allow("b", 100));
  // Nine seconds earn 0.9 of a post, which is not enough; the tenth second completes it, and that
  // post is spent at once.
  EXPECT_FALSE(limiter.allow("a", 109));
  EXPECT_TRUE(limiter.allow("a", 110));
  EXPECT_FALSE(limiter.allow("a", 110));
  // A clock set back gives nothing back.
  EXPECT_FALSE(limiter.allow("a", 50));
  // The step back to 50 must not lock the caller out once time has moved on.
  EXPECT_TRUE(limiter.allow("a", 1000));
}

TEST(ServiceCommandLine, OptionsAndBadValues) {
  scores::ServiceOptions options;
  std::string error;
  // Values are accepted both as the next argument and after an equals sign.
  ASSERT_TRUE(scores::ServiceCommandLine::parse(
      {"--listen", "0.0.0.0:9000", "--database=postgresql:///scores", "--workers", "3", "--web",
       "build/web", "--player-rate=4"},
      options, error))
      << error;
  EXPECT_EQ(options.host, "0.0.0.0");
  EXPECT_EQ(options.port, 9000);
  EXPECT_EQ(options.database, "postgresql:///scores");
  EXPECT_EQ(options.workers, 3);
  EXPECT_EQ(options.web, "build/web");
  EXPECT_EQ(options.playerPerMinute, 4);
  // The brackets keep the colons of an IPv6 address apart from the port and are not part of the
  // host.
  ASSERT_TRUE(scores::ServiceCommandLine::parse({"--listen", "[::1]:8090"}, options, error));
  EXPECT_EQ(options.host, "::1");
  // In order: no host, a port above 65535, no workers at all, a missing value, a value that is not
  // a number, and an unknown option.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--listen", "8090"},
                                             {"--listen", "host:99999"},
                                             {"--workers", "0"},
                                             {"--workers"},
                                             {"--verdict-wait", "soon"},
                                             {"--frobnicate"}}) {
    scores::ServiceOptions fresh;
    EXPECT_FALSE(scores::ServiceCommandLine::parse(bad, fresh, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace scores_test
