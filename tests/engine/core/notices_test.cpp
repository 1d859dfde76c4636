// Notices to the player over whatever screen runs: how long each shows, their order, what the
// browser's page takes instead, and the saves that fail or were damaged, told on the screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "app/ScreenDirectory.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/ColorLayer.h"
#include "engine/core/NoticeBoard.h"
#include "engine/core/SettingsStore.h"
#include "harness/Harness.h"
#include "harness/ScratchFolder.h"

using engine::NoticeBoard;
using engine::SettingsStore;

namespace {

// Time moves only through `h.advance`, so the four seconds are bracketed from both sides: "first"
// still shows at 3.9 s and has given way at 4.1 s.
TEST(Notices, EachShowsForFourSecondsInTheOrderPosted) {
  harness::Harness h;
  NoticeBoard& board = h.engine().notices();
  EXPECT_EQ(board.current(), "");
  board.post("first");
  board.post("first");  // the same twice in a row shows once
  board.post("second");
  EXPECT_EQ(board.current(), "first");
  h.advance(3.9f);
  EXPECT_EQ(board.current(), "first");
  h.advance(0.2f);
  EXPECT_EQ(board.current(), "second");
  // Now 8.1 s in, just past the end of "second" at about 8 s. A queued repeat of "first" would
  // still have kept the board busy here.
  h.advance(4);
  EXPECT_EQ(board.current(), "");
}

TEST(Notices, AFloodIsCutToTheFirstFew) {
  harness::Harness h;
  NoticeBoard& board = h.engine().notices();
  for (int i = 0; i < 100; ++i) board.post("notice " + std::to_string(i));
  std::vector<std::string> shown;
  // The step limit only keeps the test from hanging if the board never empties. Four notices of
  // four seconds need about 16 s, well within the 3600 steps.
  for (int step = 0; step < 60 * 60 && !board.current().empty(); ++step) {
    // A notice stays for many steps, so it is noted only when it differs from the last one noted.
    if (shown.empty() || shown.back() != board.current()) shown.push_back(board.current());
    h.step();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"notice 0", "notice 1", "notice 2", "notice 3"}));
}

TEST(Notices, AHostWithANoticeAreaOfItsOwnTakesThemAndNothingIsDrawn) {
  std::vector<std::string> page;
  // A board built with a callback needs no engine. `page` is captured by reference and must
  // outlive the board.
  NoticeBoard board([&](const std::string& text) { page.push_back(text); });
  board.post("Progress can't be saved right now.");
  EXPECT_EQ(page, std::vector<std::string>{"Progress can't be saved right now."});
  EXPECT_EQ(board.current(), "");
}

// Pixels of the frame's row `y` (from the top) that are not white.
int marked(harness::Harness& h, int y) {
  // Drawn afresh on each call, so the pixels show the board as it is now, without a step in
  // between.
  h.engine().draw();
  auto& backend = dynamic_cast<engine::SdlBackend&>(h.engine().backend());
  int n = 0;
  for (int x = 0; x < 960; ++x) {
    engine::Color4B c;
    EXPECT_TRUE(backend.readPixel(x, y, c));
    n += !(c.r == 255 && c.g == 255 && c.b == 255);
  }
  return n;
}

TEST(Notices, ANoticeIsDrawnNearTheTopOfTheScreenAndThenGoes) {
  harness::Harness h;
  auto scene = engine::Scene::create();
  // White over the whole 960 x 640 screen, so a pixel that is not white can only come from the
  // notice.
  scene->addChild(engine::ColorLayer::create({255, 255, 255, 255}, {960, 640}));
  h.show(scene);
  constexpr int kRow = 96;  // the notice's middle, from the top
  EXPECT_EQ(marked(h, kRow), 0);
  h.engine().notices().post("Progress can't be saved right now.");
  EXPECT_GT(marked(h, kRow), 300) << "a dark band with the text across the middle";
  EXPECT_EQ(marked(h, 300), 0) << "the play field stays clear";
  h.advance(NoticeBoard::kSeconds + 0.1f);
  EXPECT_EQ(marked(h, kRow), 0);
}

// The game started as a player starts it, on the home screen, over `folder`.
harness::Options onHome(const std::filesystem::path& folder,
                        std::function<void(SettingsStore&)> disk = {}) {
  harness::Options options;
  options.dataDir = folder.string();
  // `disk` is captured by value because the launch function runs after `onHome` has returned.
  options.launch = [disk](engine::Engine& e) {
    // This must come before the scene runs, so that the first saves of the home screen already
    // meet the replaced writer.
    if (disk) disk(e.store());
    e.runScene(ScreenDirectory::open(ScreenDirectory::defaultScreen()));
  };
  return options;
}

TEST(Notices, ADamagedSaveIsToldWhenTheGameStarts) {
  ScratchFolder folder;
  // The closing brace is missing, so the JSON is damaged. The temporary stream closes at the end
  // of this statement, before the game reads the file.
  std::ofstream(folder.path() / "settings.json") << "{\"KorvathCoins\": 12";
  harness::Harness h(onHome(folder.path()));
  h.step();
  EXPECT_EQ(h.engine().notices().current(), SettingsStore::kDamagedNotice);
}

TEST(Notices, SavesThatFailAreToldOnceAndSoIsTheirReturn) {
  ScratchFolder folder;
  // The writer reads this flag by reference at each call, so clearing it later mends the disk for
  // a running game. It is declared before the harness so that it outlives it.
  bool full = true;
  harness::Harness h(onHome(folder.path(), [&](SettingsStore& store) {
    store.setFlushWriter([&](int fd, const char* data, size_t size) -> ssize_t {
      if (!full) return ::write(fd, data, size);
      // A full disk as `write` reports it: -1 with the reason in `errno`.
      errno = ENOSPC;
      return -1;
    });
  }));
  h.step();
  NoticeBoard& board = h.engine().notices();
  EXPECT_EQ(board.current(), SettingsStore::kCannotSaveNotice);
  h.advance(NoticeBoard::kSeconds);
  EXPECT_EQ(board.current(), "") << "told once, though the home screen saves more than once";
  full = false;
  h.engine().store().setInt("KorvathCoins", 5);
  // No step follows before the check, so the notice must be posted by the time the flush returns.
  ASSERT_TRUE(h.engine().store().flush());
  EXPECT_EQ(board.current(), SettingsStore::kSavedAgainNotice);
}

}  // namespace
