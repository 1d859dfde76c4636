// The game's side against the real service over HTTP: a run played in the game, recorded in
// memory as it went, is posted at its game over, replayed by the service and ranked, and the
// service's answer is the result panel's line.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ScoresFixture.h"
#include "engine/core/Clock.h"
#include "harness/Harness.h"
#include "host/HttpScoreTransport.h"
#include "run/StageScenes.h"
#include "run/SurviveScene.h"
#include "scores/DailyRule.h"
#include "scores/ScoreClient.h"

namespace scores_test {
namespace {

class GamePosts : public StoreFixture {
 protected:
  // Plays `stage` on `seed` from its screen to its result panel, the player tapping to start
  // and flying now and then, and waits for the service's answer.
  std::string playAndPost(int stage, uint64_t seed, int64_t clock) {
    RunningService service(testOptions(database), std::move(store), realVerifier());
    harness::Harness game;
    game.engine().clock().set(clock);
    auto transport =
        std::make_unique<HttpScoreTransport>("http://127.0.0.1:" + std::to_string(service.port()));
    HttpScoreTransport* wire = transport.get();
    ScoreClient client(game.engine(), std::move(transport));
    client.attach();
    game.show(StageScenes::forStage(stage, seed));
    auto* run = game.find<SurviveScene>();
    game.tap({480, 450});
    for (int second = 0; second < 120 && run->playState != SurviveScene::kOver; ++second) {
      game.keyDown(engine::Key::Space);
      game.advance(0.3f);
      game.keyUp(engine::Key::Space);
      game.advance(0.7f);
    }
    EXPECT_EQ(run->playState, SurviveScene::kOver);
    game.advance(3.5f);
    for (int answers = 0; answers < 3 && !client.queue().posts().empty(); ++answers) {
      EXPECT_TRUE(wire->waitForAnswer(std::chrono::minutes(2)));
      game.step();
    }
    return client.resultLine();
  }
};

TEST_P(GamePosts, ARunPlayedInTheGameIsRankedByTheService) {
  EXPECT_EQ(playAndPost(2, 91, kToday + 3600), "#1");
}

TEST_P(GamePosts, TodaysDailyRunGoesOnTodaysBoard) {
  const DailyRule daily = DailyRule::at(kToday);
  EXPECT_EQ(playAndPost(daily.stage, daily.seed, kToday + 3600), "#1 today");
}

INSTANTIATE_TEST_SUITE_P(Stores, GamePosts, testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         storeName);

TEST(GameTransport, AServiceThatIsNotThereIsNoAnswer) {
  // A port nothing listens on: one the system hands out, closed again at once.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(socket);
  const int port = ntohs(address.sin_port);
  HttpScoreTransport transport("http://127.0.0.1:" + std::to_string(port));
  transport.send({1, "GET", "/api/daily", ""});
  ASSERT_TRUE(transport.waitForAnswer(std::chrono::seconds(30)));
  const auto answers = transport.collect();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].id, 1u);
  EXPECT_EQ(answers[0].status, 0);
}

}  // namespace
}  // namespace scores_test
