/*
 * Runs SettingsStore against real files in a temporary folder to check that typed values survive a
 * restart and that a bad file or a failed save neither destroys data nor stops play. A restart is
 * played by building another store on the same folder, so what the new store reads must have come
 * from the disk. Tests steer a flush through a probe called at named stages or a replacement for
 * the write call, and a listener collects the notices meant for the player. Stores in a fixture
 * test report to one Log, whose lines and problem count are checked afterwards. The closing tests
 * use the engine harness and the static parser instead of the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "harness/Harness.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::SettingsStore;

namespace {

// A fresh data folder per test, removed afterwards.
class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/korvath-store-XXXXXX";
    // mkdtemp replaces the X's in place, so name must be a writable array rather than a pointer to
    // a literal. A fatal failure here makes GoogleTest skip the test body, which would otherwise
    // run with an empty folder_.
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    log_.setQuiet(true);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file() const { return folder_ / "settings.json"; }
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // store is built on it. Binary mode keeps odd bytes as given.
  void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
  // A missing file reads as empty text, without an error of its own.
  std::string readFile(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // Finds kept copies by their name prefix, inside the data folder itself. Directory order is
  // unspecified, so a test with several copies can rely on their number but not on their
  // positions.
  std::vector<fs::path> keptAside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename().string().starts_with("settings.json.corrupt-"))
        found.push_back(e.path());
    return found;
  }
  // Counts lines, not occurrences: the comparison adds 0 or 1 per line, so a line holding the part
  // twice still counts once.
  int linesMentioning(const std::string& part) const {
    int n = 0;
    for (const auto& line : log_.lines()) n += line.find(part) != std::string::npos;
    return n;
  }

  fs::path folder_;
  // Outlives the stores made in a test body, so counts add up over all of them; a test that loops
  // over cases has to compare against an earlier count or expect a total.
  Log log_;
};

TEST_F(StoreTest, AbsentKeysReadAsTheirDefaults) {
  SettingsStore store(folder_, log_);
  EXPECT_FALSE(store.boolValue("keyGameSoundMusic", false));
  // The same absent key is read with both defaults, so a fixed answer cannot pass.
  EXPECT_TRUE(store.boolValue("keyGameSoundMusic", true));
  EXPECT_EQ(store.intValue("KorvathCoins", 0), 0);
  EXPECT_EQ(store.intValue("KorvathCoins", -7), -7);
  EXPECT_FLOAT_EQ(store.floatValue("best-score", 0.5f), 0.5f);
  EXPECT_EQ(store.textValue("userDefautLastTime", ""), "");
  EXPECT_FALSE(store.contains("KorvathCoins"));
  // A folder without a settings file is a normal first start, not a problem to log.
  EXPECT_EQ(log_.problemCount(), 0);
}

TEST_F(StoreTest, EveryTypeSurvivesAFlushAndARestart) {
  // Mixes characters that JSON has to escape with a letter that takes two bytes in UTF-8.
  const std::string unusual = "quote \" backslash \\ newline \n tab \t unicode \xC3\xA9";
  {
    SettingsStore store(folder_, log_);
    store.setBool("on", true);
    store.setBool("off", false);
    store.setInt("max", std::numeric_limits<int32_t>::max());
    store.setInt("min", std::numeric_limits<int32_t>::min());
    store.setInt("zero", 0);
    store.setFloat("float", -1234.5678f);
    store.setFloat("tiny", 1e-30f);
    store.setText("text", "1700000000");
    store.setText("unusual", unusual);
    store.setText("empty", "");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.flushCount(), 1);
  }
  // The first store is gone by now, so these reads depend on the file alone. The defaults for
  // flags and numbers differ from the stored values, so a lost key cannot look like a good read.
  SettingsStore store(folder_, log_);
  EXPECT_TRUE(store.boolValue("on", false));
  EXPECT_FALSE(store.boolValue("off", true));
  EXPECT_EQ(store.intValue("max", 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store.intValue("min", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.intValue("zero", 5), 0);
  // Compared exactly, not with EXPECT_FLOAT_EQ: the file must carry enough digits to give back the
  // same float.
  EXPECT_EQ(store.floatValue("float", 0), -1234.5678f);
  EXPECT_EQ(store.floatValue("tiny", 0), 1e-30f);
  EXPECT_EQ(store.textValue("text", ""), "1700000000");
  EXPECT_EQ(store.textValue("unusual", ""), unusual);
  EXPECT_TRUE(store.contains("empty"));
  EXPECT_EQ(store.textValue("empty", "x"), "");
  EXPECT_EQ(log_.problemCount(), 0);
}

TEST_F(StoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
  // The two large numbers lie just beyond a 32-bit range: 4294967296 is 2^32 and would be cut to
  // 0, and -2147483649 is one below the minimum and would wrap to 2147483647. Either would show up
  // against the default of 3.
  writeFile(R"({"b": 1, "i": true, "f": "2.5", "t": 42, "big": 4294967296,
               "neg": -2147483649, "fi": 2.5, "n": null, "list": [1], "obj": {}})");
  SettingsStore store(folder_, log_);
  EXPECT_FALSE(store.boolValue("b", false));
  EXPECT_EQ(store.intValue("i", 3), 3);
  EXPECT_EQ(store.intValue("big", 3), 3);  // outside 32 bits
  EXPECT_EQ(store.intValue("neg", 3), 3);
  EXPECT_EQ(store.intValue("fi", 3), 3);  // not a whole number
  EXPECT_FLOAT_EQ(store.floatValue("f", 1), 1);
  EXPECT_FLOAT_EQ(store.floatValue("big", 1), 4294967296.0f);  // a float read takes any number
  EXPECT_EQ(store.textValue("t", "d"), "d");
  // Each of these keys is read as three types, yet the checks below allow one log line per key, so
  // the warning is tied to the key and not to the type asked for.
  for (const char* key : {"n", "list", "obj"}) {
    EXPECT_FALSE(store.boolValue(key, false)) << key;
    EXPECT_EQ(store.intValue(key, 9), 9) << key;
    EXPECT_EQ(store.textValue(key, "d"), "d") << key;
  }
  EXPECT_EQ(store.intValue("i", 3), 3);  // read again: no second line
  // One line per mistyped key, naming it; a well-formed file with odd values is not corrupt.
  const char* mistyped[] = {"b", "i", "big", "neg", "fi", "f", "t", "n", "list", "obj"};
  // The quotes around the key keep "b" from matching the line for "big", and "f" the one for "fi".
  for (const char* key : mistyped)
    EXPECT_EQ(linesMentioning(std::string("\"") + key + "\""), 1) << key;
  EXPECT_EQ(log_.problemCount(), static_cast<int>(std::size(mistyped)));
  EXPECT_EQ(linesMentioning("\"big\" holds 4294967296, not a whole number within 32 bits"), 1);
  EXPECT_EQ(linesMentioning("\"t\" holds 42, not text; reading the default"), 1);
  EXPECT_TRUE(keptAside().empty());
}

TEST_F(StoreTest, ACrashAtAnyStageOfAFlushLeavesTheOldOrTheNewFile) {
  const struct {
    const char* stage;
    bool newContentSurvives;
  } stages[] = {{"temp-written", false}, {"temp-synced", false}, {"renamed", true}};
  // The folder is rebuilt for each stage, but log_ is not, so the final check for zero problems
  // covers all three rounds.
  for (const auto& s : stages) {
    SCOPED_TRACE(s.stage);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    {
      SettingsStore store(folder_, log_);
      store.setInt("KorvathCoins", 100);
      ASSERT_TRUE(store.flush());
    }
    const std::string before = readFile(file());
    {
      SettingsStore store(folder_, log_);
      store.setInt("KorvathCoins", 250);
      store.setText("userDefautLastTime", "1700000000");
      bool crashed = false;
      // Returning false makes the flush stop at that stage. crashed stays set, so a later call of
      // the probe would be refused as well.
      store.setFlushProbe([&](const char* stage) {
        if (std::string(stage) == s.stage) crashed = true;
        return !crashed;
      });
      // Even at "renamed", where the new file is already in place, the interrupted flush reports
      // failure and is not counted.
      EXPECT_FALSE(store.flush());
      EXPECT_TRUE(crashed);
      EXPECT_EQ(store.flushCount(), 0);
      if (!s.newContentSurvives) {
        EXPECT_EQ(readFile(file()), before);
      }
      // The process died here: a real crash would not run the destructor's flush.
      store.setFlushProbe([](const char*) { return false; });
    }
    SettingsStore reloaded(folder_, log_);
    EXPECT_TRUE(keptAside().empty());
    // The coins read 100 when the flush stopped before the rename and 250 when it stopped after
    // it. The text key must agree with them: old coins with a new time would mean a mixed file.
    EXPECT_EQ(reloaded.intValue("KorvathCoins", -1), s.newContentSurvives ? 250 : 100);
    EXPECT_EQ(reloaded.textValue("userDefautLastTime", "none"),
              s.newContentSurvives ? "1700000000" : "none");
    // A later flush is not disturbed by what the crash left behind.
    reloaded.setInt("KorvathCoins", 7);
    ASSERT_TRUE(reloaded.flush());
    EXPECT_EQ(SettingsStore(folder_, log_).intValue("KorvathCoins", -1), 7);
  }
  EXPECT_EQ(log_.problemCount(), 0);
}

TEST_F(StoreTest, ACorruptFileIsKeptAsideAndTheGameStartsFromDefaults) {
  // Valid JSON that is not an object counts as corrupt too. The case with a zero byte passes its
  // length of 4, because a plain literal would end at that byte.
  const std::string cases[] = {"",
                               "{\"KorvathCoins\": 12",  // torn
                               "[1, 2]",
                               "\"just text\"",
                               "{\"a\": 1,}",
                               std::string("\xFF\xFE\x00\x01", 4),
                               "{\"t\": \"\xC3\x28\"}"};  // not UTF-8
  for (const auto& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    writeFile(text);
    // log_ collects lines over all the cases, so each round checks for one more problem, not for a
    // total of one.
    const int problemsBefore = log_.problemCount();
    SettingsStore store(folder_, log_);
    EXPECT_EQ(log_.problemCount(), problemsBefore + 1);
    EXPECT_NE(log_.lines().back().find(file().string()), std::string::npos) << log_.lines().back();
    EXPECT_EQ(store.intValue("KorvathCoins", 0), 0);
    const auto aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), text);  // kept byte for byte
    // The bad file was moved away rather than copied, which leaves the name free for the next
    // save.
    EXPECT_FALSE(fs::exists(file()));
    // New progress is written beside the kept copy, never over it.
    store.setInt("KorvathCoins", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(aside[0]), text);
    EXPECT_EQ(SettingsStore(folder_, log_).intValue("KorvathCoins", 0), 3);
  }
}

TEST_F(StoreTest, AnUnreadableFileIsKeptAsideToo) {
  // A folder can be renamed like a file, so it too ends up under a kept-aside name and frees the
  // path for the flush below.
  fs::create_directories(file());  // something that is not a file stands in its place
  SettingsStore store(folder_, log_);
  EXPECT_EQ(linesMentioning("is a folder"), 1);
  EXPECT_EQ(keptAside().size(), 1u);
  store.setInt("KorvathCoins", 3);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(SettingsStore(folder_, log_).intValue("KorvathCoins", 0), 3);
}

// The constructor alone sets a file aside. The two stores start right after each other, so a kept
// name built only from the time in seconds could repeat, and the second rename would replace the
// first copy.
TEST_F(StoreTest, TwoCorruptFilesInOneSecondAreBothKept) {
  writeFile("{");
  { SettingsStore first(folder_, log_); }
  writeFile("[");
  { SettingsStore second(folder_, log_); }
  EXPECT_EQ(keptAside().size(), 2u);
}

TEST_F(StoreTest, UnsavedChangesAreFlushedWhenTheStoreEnds) {
  { SettingsStore store(folder_, log_); }
  EXPECT_FALSE(fs::exists(file()));  // nothing changed, nothing written
  {
    SettingsStore store(folder_, log_);
    store.setInt("killboss", 2);  // written without a flush of its own
  }
  EXPECT_EQ(SettingsStore(folder_, log_).intValue("killboss", 0), 2);
}

TEST_F(StoreTest, AFlushThatCannotWriteLogsAndKeepsTheValues) {
  // A plain file where the folder should be makes every path beneath it impossible to open, so the
  // write fails whatever the user's permissions are.
  const fs::path notAFolder = folder_ / "plain-file";
  std::ofstream(notAFolder) << "x";
  SettingsStore store(notAFolder, log_);
  store.setInt("KorvathCoins", 5);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(linesMentioning((notAFolder / "settings.json").string()), 1);
  EXPECT_EQ(store.intValue("KorvathCoins", 0), 5);
}

TEST_F(StoreTest, AFlushThatKeepsFailingIsLoggedOnceUntilOneSucceeds) {
  std::vector<std::string> told;
  SettingsStore store(folder_, log_, [&](const std::string& notice) { told.push_back(notice); });
  bool full = true;  // a full disk: every write of the new file fails
  // Behaves like write(2) on failure: it returns -1 and sets errno, from which the log line takes
  // its reason.
  store.setFlushWriter([&](int fd, const char* data, size_t size) -> ssize_t {
    if (!full) return ::write(fd, data, size);
    errno = ENOSPC;
    return -1;
  });
  // Five failed flushes give one log line and one notice. The last value set is 4, which the later
  // good save must hold.
  for (int coins = 0; coins < 5; ++coins) {
    store.setInt("KorvathCoins", coins);
    EXPECT_FALSE(store.flush());
  }
  EXPECT_EQ(linesMentioning("cannot write"), 1);
  EXPECT_EQ(linesMentioning("(No space left on device); nothing is saved yet"), 1)
      << "there is no old file to speak of";
  EXPECT_EQ(told, std::vector<std::string>{SettingsStore::kCannotSaveNotice});
  full = false;
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(linesMentioning("saved again"), 1);
  EXPECT_EQ(told.back(), SettingsStore::kSavedAgainNotice);
  full = true;
  // Nothing was set since the good save, yet this flush still reaches the writer and fails: an
  // explicit flush() does not skip unchanged values.
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(linesMentioning("cannot write"), 2);  // a new failure after a good save is news
  EXPECT_EQ(linesMentioning("the saved file stays as it was"), 1);
  // The three notices are the first failure, the recovery and the new failure.
  EXPECT_EQ(told.size(), 3u);
  EXPECT_EQ(store.intValue("KorvathCoins", 0), 4);
  EXPECT_EQ(SettingsStore(folder_, log_).intValue("KorvathCoins", -1), 4) << "the good save";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"settings.json"}) << "no temp file is left";
}

TEST_F(StoreTest, AStoreItCouldNotReadIsNeverWrittenOver) {
  // The relative target resolves inside the same folder, so the link points at itself and opening
  // it fails with an error other than "no such file". The store must not take that for a first
  // start.
  fs::create_symlink("settings.json", file());  // a loop: there, but it cannot be read
  {
    SettingsStore store(folder_, log_);
    EXPECT_FALSE(store.writesToDisk());
    store.setInt("KorvathCoins", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.intValue("KorvathCoins", 0), 3);  // play goes on in memory
  }
  // The checks come after the block so that the store's destructor has also had its chance to
  // write. The one problem is for the whole life of the store; the refused flush adds no second
  // one.
  EXPECT_EQ(log_.problemCount(), 1);
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(fs::read_symlink(file()), "settings.json");
  EXPECT_TRUE(keptAside().empty());
}

TEST_F(StoreTest, TextThatIsNotUtf8IsStillWritten) {
  {
    SettingsStore store(folder_, log_);
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 cannot continue it. One such text must not
    // block the saving of the other values, and the file must still load as well-formed; how the
    // bad byte itself is stored is left open.
    store.setText("name", "bad \xC3\x28 byte");
    store.setInt("KorvathCoins", 9);
    ASSERT_TRUE(store.flush());
  }
  SettingsStore store(folder_, log_);
  EXPECT_EQ(store.intValue("KorvathCoins", 0), 9);
  EXPECT_TRUE(store.contains("name"));
  EXPECT_TRUE(keptAside().empty());
}

TEST_F(StoreTest, TwoStoresOnOneFolderNeverTakeEachOthersHalfWrittenFile) {
  // Two copies of the game on one folder: the second saves while the first is between
  // writing its temp file and renaming it over the file.
  SettingsStore first(folder_, log_);
  SettingsStore second(folder_, log_);
  first.setInt("KorvathCoins", 111);
  second.setInt("KorvathCoins", 222);
  // The second store runs its whole flush inside the first one's. With a shared temp name, its
  // rename would carry off the first store's file and the first rename would find nothing.
  first.setFlushProbe([&](const char* stage) {
    if (std::string(stage) == "temp-written") {
      EXPECT_TRUE(second.flush());
    }
    return true;
  });
  EXPECT_TRUE(first.flush());
  // The first store renames last, so its 111 replaces the 222: stores do not merge, the last save
  // wins.
  EXPECT_EQ(SettingsStore(folder_, log_).intValue("KorvathCoins", -1), 111) << readFile(file());
  EXPECT_TRUE(keptAside().empty());
  EXPECT_EQ(log_.problemCount(), 0);
}

TEST_F(StoreTest, TempFilesACrashLeftAreClearedAtTheNextStart) {
  for (const char* left : {"settings.json.tmp", "settings.json.tmp-a1B2c3"})
    std::ofstream(folder_ / left) << "{\"KorvathCoins\": 9";
  // Shares only the ending of a temp name, so clearing by ending alone would wrongly delete it.
  std::ofstream(folder_ / "notes.tmp-a1B2c3") << "not ours";
  SettingsStore store(folder_, log_);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"notes.tmp-a1B2c3"});
}

TEST_F(StoreTest, WithoutAFolderTheStorePlaysInMemoryAndTellsThePlayer) {
  std::vector<std::string> told;
  SettingsStore store("", log_, [&](const std::string& notice) { told.push_back(notice); });
  EXPECT_FALSE(store.writesToDisk());
  store.setInt("KorvathCoins", 3);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.intValue("KorvathCoins", 0), 3);
  // One notice in all: the failed flush adds no second one.
  EXPECT_EQ(told, std::vector<std::string>{SettingsStore::kNoFolderNotice});
  EXPECT_FALSE(fs::exists("settings.json")) << "nothing lands in the working folder";
}

TEST_F(StoreTest, ADamagedOrUnreadableFileIsToldToThePlayerOnce) {
  // A null notice marks the case where the player must be told nothing.
  const struct {
    const char* name;
    std::function<void()> make;
    const char* notice;
  } cases[] = {
      {"torn", [&] { writeFile("{\"KorvathCoins\": 12"); }, SettingsStore::kDamagedNotice},
      {"a link loop", [&] { fs::create_symlink("settings.json", file()); },
       SettingsStore::kUnreadableNotice},
      {"sound", [&] { writeFile("{\"KorvathCoins\": 12}"); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.make();
    // Declared before the store and so destroyed after it, which keeps the listener's reference
    // valid while the store's destructor runs.
    std::vector<std::string> told;
    SettingsStore store(folder_, log_, [&](const std::string& notice) { told.push_back(notice); });
    store.intValue("KorvathCoins", 0);
    EXPECT_EQ(told, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
  }
}

TEST(SettingsStoreInEngine, WritesWithoutAFlushReachTheDiskWhenTheGameEnds) {
  harness::Harness h;
  h.engine().store().setInt("killboss", 4);  // the game writes this one without a flush
  h.engine().store().setBool("keyGameSoundMusic", true);
  // The new engine must read back both values, so ending the old one has to write them first.
  h.restart();
  EXPECT_EQ(h.engine().store().intValue("killboss", 0), 4);
  EXPECT_TRUE(h.engine().store().boolValue("keyGameSoundMusic", false));
  EXPECT_TRUE(fs::exists(h.dataDir() / "settings.json"));
}

TEST(SettingsStoreParse, AcceptsOnlyAJsonObject) {
  std::string error;
  EXPECT_TRUE(SettingsStore::parseContents("{}", error));
  EXPECT_TRUE(SettingsStore::parseContents(" {\"a\": [1, {\"b\": null}]} \n", error));
  EXPECT_FALSE(SettingsStore::parseContents("[]", error));
  EXPECT_EQ(error, "not a JSON object");
  EXPECT_FALSE(SettingsStore::parseContents("{\"a\":", error));
  // The text is five characters long, so the parser misses the value at column 6. Only the start
  // of the message is compared, leaving the rest of its wording free.
  EXPECT_TRUE(error.starts_with("not valid JSON: parse error at line 1, column 6")) << error;
}

TEST(SettingsStoreParse, RefusesTextNestedTooDeepOrTooLarge) {
  // A value inside `levels` containers: the object itself and levels - 1 arrays.
  const auto nested = [](int levels) {
    // With levels = 3 this gives {"a": [[1]]}: one object and two arrays.
    return "{\"a\": " + std::string(levels - 1, '[') + "1" + std::string(levels - 1, ']') + "}";
  };
  std::string error;
  EXPECT_TRUE(SettingsStore::parseContents(nested(SettingsStore::kMaxDepth), error)) << error;
  EXPECT_FALSE(SettingsStore::parseContents(nested(SettingsStore::kMaxDepth + 1), error));
  EXPECT_EQ(error, "nests deeper than 8 levels");
  // This depth could use up the stack of a parser that recurses without a limit, so the text has
  // to be refused before it is followed all the way down.
  EXPECT_FALSE(SettingsStore::parseContents(nested(100'000), error));

  const std::string store = "{\"KorvathCoins\": 5}";
  // Spaces after the object are valid JSON, so only the size changes: the text fills the limit
  // exactly and is accepted, and one more space is refused.
  const std::string padded = store + std::string(SettingsStore::kMaxFileBytes - store.size(), ' ');
  EXPECT_TRUE(SettingsStore::parseContents(padded, error)) << error;
  EXPECT_FALSE(SettingsStore::parseContents(padded + " ", error));
  EXPECT_EQ(error, "larger than 1 MiB");
}

}  // namespace
