/*
 * Runs the whole host shell in process: each test hands HostShell::run a command line and two
 * string streams, then checks the exit code, the error text or what is left on disk. The fixture
 * gives every test its own scratch folder, and the runs are headless and bounded by --frames, so
 * they end by themselves. Most tests put --data-dir inside the scratch folder. The last two leave
 * it out and steer HOME and XDG_DATA_HOME instead, so the shell has to work out the folder from
 * the environment.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "ScratchFolder.h"
#include "engine/backend/SdlBackend.h"
#include "host/FolderLock.h"
#include "host/HostShell.h"

namespace {

class HostShellRun : public testing::Test {
 protected:
  ScratchFolder scratch_;
  // Refers into scratch_, so scratch_ has to stay declared above it: members are initialised in
  // declaration order.
  const std::filesystem::path& dir_ = scratch_.path();
};

// The size of a PNG, read back through the backend's own decoder.
engine::Size pictureSize(const std::filesystem::path& png) {
  auto reader = engine::SdlBackend::createOffscreen({1, 1});
  engine::Size size;
  std::string error;
  // Texture 0 means the load failed. EXPECT is used because the ASSERT macros return without a
  // value and do not compile in a function that returns one.
  EXPECT_NE(reader->loadTexture(png.string(), size, error), 0u) << error;
  return size;
}

TEST_F(HostShellRun, HeadlessRunWritesTheLastFrameAsAPicture) {
  std::ostringstream out, err;
  const auto shot = dir_ / "shot.png";
  EXPECT_EQ(HostShell::run({"--headless", "--frames", "3", "--window", "480x320", "--start", "card",
                            "--data-dir", (dir_ / "data").string(), "--screenshot", shot.string()},
                           out, err),
            0)
      << err.str();
  EXPECT_EQ(pictureSize(shot), engine::Size(480, 320));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "data")) << "the data folder is made";
}

TEST_F(HostShellRun, ResourcesThatCannotBeFoundAreOneLineAndExitCodeOne) {
  // Two ways to have no resources: a folder that does not exist, and one that exists but holds no
  // game files.
  for (const std::string& folder : {(dir_ / "nowhere").string(), dir_.string()}) {
    std::ostringstream out, err;
    EXPECT_EQ(HostShell::run({"--headless", "--frames", "1", "--data-dir", (dir_ / "data").string(),
                              "--resources=" + folder},
                             out, err),
              1);
    const std::string text = err.str();
    EXPECT_NE(text.find("no game resources in \"" + folder + "\""), std::string::npos) << text;
    // The first newline is also the last character, so there is exactly one line. An empty text
    // would pass too, since npos equals size_t(0) - 1, but the check above rules that out.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
  }
}

TEST_F(HostShellRun, AnUnwritableScreenshotFailsTheRun) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"--headless", "--frames", "1", "--data-dir", (dir_ / "data").string(),
                            "--screenshot", (dir_ / "missing" / "folder" / "shot.png").string()},
                           out, err),
            1);
}

TEST_F(HostShellRun, ASecondCopyOnTheSameDataFolderSaysSoAndExitsWithoutWriting) {
  const auto data = dir_ / "data";
  std::filesystem::create_directories(data);
  // The unnamed stream is destroyed at the end of the statement, so the text is on disk before the
  // run begins.
  std::ofstream(data / "settings.json") << "{\"KorvathCoins\": 120}";
  FolderLock first;  // the copy already running
  std::string error;
  // Taken in this same process, so the test relies on the lock refusing a second holder even
  // within one process.
  ASSERT_EQ(first.take(data.string(), error), FolderLock::Result::Held) << error;
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"--headless", "--frames", "30", "--data-dir", data.string(),
                            "--screenshot", (dir_ / "shot.png").string()},
                           out, err),
            1);
  EXPECT_EQ(err.str(), "korvath-run: the game is already running with the data folder \"" +
                           data.string() + "\"\n");
  std::ifstream saved(data / "settings.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "{\"KorvathCoins\": 120}");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "shot.png")) << "it did not start";
}

// Every save of the game writes a new temporary file beside settings.json; the orderly exit
// writes only what is still unsaved, so a visit to stage select with full MP saves once.
TEST_F(HostShellRun, TheExitWritesNoSecondCopyOfASavedStore) {
  const auto data = dir_ / "data";
  std::filesystem::create_directories(data);
  std::ofstream(data / "settings.json")
      << R"({"userDefautFirstTimePlayGame": true, "userDefautCurrentMana": 15})";
  // The watch starts after settings.json is written, so that creation is not counted. IN_NONBLOCK
  // makes read fail once the queue is empty, which ends the loop below instead of blocking it.
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, data.c_str(), IN_CREATE), 0);
  std::ostringstream out, err;
  ASSERT_EQ(HostShell::run(
                {"--headless", "--start", "level", "--frames", "30", "--data-dir", data.string()},
                out, err),
            0)
      << err.str();
  int saves = 0;
  // The buffer is read in place as inotify_event records, so it needs their alignment.
  alignas(inotify_event) char events[4096];
  for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      // Other files created in the folder are passed over. The name is padded with null bytes, and
      // building the string from the pointer stops at the first one.
      if (e->len > 0 && std::string(e->name).starts_with("settings.json.tmp")) ++saves;
      // Records vary in length: a 16-byte header with a len of 32 moves on by 48 bytes to the
      // next.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  close(watch);
  EXPECT_EQ(saves, 1);
}

// A lock left behind by the first run would make the second exit with 1, and one left by the
// second would make the final take fail.
TEST_F(HostShellRun, TheLockGoesWithTheCopyThatHeldIt) {
  const auto data = (dir_ / "data").string();
  for (int run = 0; run < 2; ++run) {
    std::ostringstream out, err;
    EXPECT_EQ(HostShell::run({"--headless", "--frames", "2", "--data-dir", data}, out, err), 0)
        << err.str();
  }
  FolderLock after;
  std::string error;
  EXPECT_EQ(after.take(data, error), FolderLock::Result::Held) << error;
}

// The environment's variable set (or unset, for nothing) for the life of the object.
class ScopedVariable {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object. The old value is
  // copied, because setenv may invalidate what getenv returned.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(HostShellRun, WithoutAUsableDataFolderTheGamePlaysOnAndSaysWhyInOneLine) {
  // A regular file where a folder is needed makes creation fail even for root, whom permissions
  // would not stop.
  const auto file = dir_ / "a-file";
  std::ofstream(file) << "x";
  const std::string under = "/Korvath/Korvath Run";
  const struct {
    const char* name;
    std::optional<std::string> home, xdg;
    // The part of the message that differs by case. HOME contributes "/.local/share" before the
    // game's own folders, XDG_DATA_HOME does not. In the third case HOME is set as well, yet the
    // failing XDG_DATA_HOME is reported rather than passed over.
    std::string line;
  } cases[] = {
      {"no home", std::nullopt, std::nullopt,
       "no folder for the saved settings: neither XDG_DATA_HOME nor HOME names one"},
      {"home is a file", file.string(), std::nullopt,
       "no folder for the saved settings \"" + file.string() + "/.local/share" + under +
           "\" (Not a directory)"},
      {"data home is a file", (dir_ / "home").string(), file.string(),
       "no folder for the saved settings \"" + file.string() + under + "\" (Not a directory)"},
      {"a relative data home and no home", std::nullopt, "relative/data",
       "no folder for the saved settings: neither XDG_DATA_HOME nor HOME names one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedVariable home("HOME", c.home), xdg("XDG_DATA_HOME", c.xdg);
    std::ostringstream out, err;
    // A folder that cannot be made still gives exit code 0, unlike one locked by another copy,
    // which gives 1.
    EXPECT_EQ(HostShell::run({"--headless", "--frames", "3"}, out, err), 0);
    EXPECT_EQ(err.str(),
              "korvath-run: " + c.line + "; playing on, but progress will not be kept\n");
  }
}

TEST_F(HostShellRun, ARelativeDataHomeIsIgnoredAsTheXdgRulesSay) {
  ScopedVariable home("HOME", (dir_ / "home").string()), xdg("XDG_DATA_HOME", "relative");
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"--headless", "--frames", "3"}, out, err), 0) << err.str();
  EXPECT_TRUE(
      std::filesystem::exists(dir_ / "home/.local/share/Korvath/Korvath Run/settings.json"));
  // A relative path would be resolved against the working directory, so that is where a wrongly
  // used value would show.
  EXPECT_FALSE(std::filesystem::exists("relative"));
}

}  // namespace
