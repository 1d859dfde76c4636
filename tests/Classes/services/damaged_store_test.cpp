// The game started on a data folder whose store is damaged, odd or out of reach: what stage
// select shows, what the folder holds when the game has ended, and what the log said. Nothing
// crashes or hangs, nothing the store could not read is moved or replaced, and bad values are
// repaired where they are read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScreenDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TrueTypeLabel.h"
#include "harness/Harness.h"
#include "menus/HomeScene.h"
#include "menus/LevelScene.h"
#include "services/ButtonLayout.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kKept = "settings.json.corrupt-*";

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// What stands at a path, without following a link: its kind, a file's bytes, a link's target.
struct Entry {
  fs::file_type type = fs::file_type::not_found;
  std::string bytes;
  std::string target;
  bool operator==(const Entry&) const = default;
};

Entry entryAt(const fs::path& p) {
  Entry e;
  e.type = fs::symlink_status(p).type();
  if (e.type == fs::file_type::regular) e.bytes = contents(p);
  if (e.type == fs::file_type::symlink) e.target = fs::read_symlink(p).string();
  return e;
}

// The folder's entries, a kept-aside store under one pattern name, sorted.
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    names.push_back(name.starts_with("settings.json.corrupt-") ? kKept : name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

fs::path keptFile(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("settings.json.corrupt-")) return e.path();
  return {};
}

struct StoreCase {
  std::string name;
  std::function<void(const fs::path& folder)> make;  // what stands in the folder at the start
  std::string mp;                                    // the MP label on stage select
  std::string coins;                                 // the coin label on the purchase page
  std::vector<std::string> problems;                 // a part of each warning or error line
  std::vector<std::string> entries;                  // the folder once the game has ended
  bool untouched = false;  // settings.json is as it was; else the game's own file, holding:
  json saved = json::object();
  std::function<void(engine::SettingsStore&)> disk{};  // how the disk takes the saves
};

void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << c.name;
}

std::function<void(const fs::path&)> storeText(const std::string& text) {
  return [text](const fs::path& folder) { writeFile(folder / "settings.json", text); };
}

std::function<void(const fs::path&)> store(const json& values) {
  return storeText(values.dump());
}

std::function<void(const fs::path&)> linkTo(const std::string& target) {
  return [target](const fs::path& folder) { fs::create_symlink(target, folder / "settings.json"); };
}

// A returning player's store with the given values on top.
json returning(json values) {
  json base = {{"userDefautFirstTimePlayGame", true}, {"keyGamePlayTotal", 3}};
  base.update(values);
  return base;
}

const std::vector<std::string> kSaved{"settings.json"};
const std::vector<std::string> kKeptAndSaved{"settings.json", kKept};
const json kFirstRun = {{"userDefautCurrentMana", 15}, {"userDefautFirstTimePlayGame", true}};

// Refused: kept aside as it was, and the game starts as on a fresh installation.
StoreCase refused(std::string name, std::function<void(const fs::path&)> make,
                  std::string problem) {
  return {std::move(name),      std::move(make), "15/15", "0 $",
          {std::move(problem)}, kKeptAndSaved,   false,   kFirstRun};
}

// There but unreadable for a reason other than its content: left alone, nothing saved.
StoreCase unreadable(std::string name, std::function<void(const fs::path&)> make,
                     std::string problem) {
  return {std::move(name), std::move(make), "15/15", "0 $", {std::move(problem)}, kSaved, true};
}

std::vector<StoreCase> cases() {
  const std::string deep =
      "{\"KorvathCoins\": 5, \"a\": " + std::string(50'000, '[') + std::string(50'000, ']') + "}";
  const std::string huge = "{\"KorvathCoins\": 5}" + std::string((1 << 20), ' ');
  std::vector<StoreCase> table{
      {"fresh installation",
       [](const fs::path&) {},
       "15/15",
       "0 $",
       {},
       kSaved,
       false,
       {{"userDefautCurrentMana", 15}, {"keyGamePlayTotal", 1}}},
      {"returning player",
       store(returning({{"userDefautCurrentMana", 7}, {"KorvathCoins", 250}})),
       "7/15",
       "250 $",
       {},
       kSaved,
       false,
       {{"userDefautCurrentMana", 7}, {"KorvathCoins", 250}, {"keyGamePlayTotal", 4}}},
      refused("torn", storeText("{\"KorvathCoins\": 12"), "not valid JSON"),
      refused("empty", storeText(""), "not valid JSON"),
      refused("not an object", storeText("[1, 2]"), "not a JSON object"),
      refused("nested fifty thousand deep", storeText(deep), "nests deeper than 8 levels"),
      refused("over a mebibyte", storeText(huge), "larger than 1 MiB"),
      // Not a regular file at all: refused at once.
      refused(
          "a folder", [](const fs::path& f) { fs::create_directory(f / "settings.json"); },
          "is a folder, not a file"),
      refused(
          "a fifo",
          [](const fs::path& f) { ASSERT_EQ(mkfifo((f / "settings.json").c_str(), 0644), 0); },
          "is not a regular file"),
      refused("a link to a device that never ends", linkTo("/dev/zero"), "is not a regular file"),
      unreadable("a link loop", linkTo("settings.json"),
                 "cannot look at it (Too many levels of symbolic links); playing on defaults, "
                 "nothing is saved this session"),
      unreadable("a read error", linkTo("/proc/self/mem"), "cannot read it (Input/output error)"),
      // Saved numbers out of range: read as the nearest valid value, and saved so.
      {"MP and coins below 0",
       store(returning({{"userDefautCurrentMana", -5}, {"KorvathCoins", -40}})),
       "0/15",
       "0 $",
       {},
       kSaved,
       false,
       {{"userDefautCurrentMana", 0}, {"KorvathCoins", 0}}},
      {"MP above the maximum",
       store(returning({{"userDefautCurrentMana", 1000}})),
       "15/15",
       "0 $",
       {},
       kSaved,
       false,
       {{"userDefautCurrentMana", 15}}},
      {"the 32-bit ends",
       store(returning({{"userDefautCurrentMana", -2147483648LL},
                        {"KorvathCoins", 2147483647},
                        {"keyGamePlayTotal", 2147483647}})),
       "0/15",
       "2147483647 $",
       {},
       kSaved,
       false,
       {{"userDefautCurrentMana", 0},
        {"KorvathCoins", 2147483647},
        {"keyGamePlayTotal", 2147483647}}},
      // Wrong types: the default, one line naming the key.
      {"beyond 32 bits",
       store(returning({{"userDefautCurrentMana", 2147483648LL}})),
       "0/15",
       "0 $",
       {"\"userDefautCurrentMana\" holds 2147483648"},
       kSaved,
       false},
      {"wrong types",
       store(returning({{"userDefautCurrentMana", "12"},
                        {"KorvathCoins", 2.5},
                        {"keyGameSoundMusic", 1},
                        {"keyGamePlayTotal", nullptr}})),
       "0/15",
       "0 $",
       {"\"userDefautCurrentMana\" holds a string", "\"KorvathCoins\" holds 2.5",
        "\"keyGameSoundMusic\" holds 1", "\"keyGamePlayTotal\" holds null"},
       kSaved,
       false,
       {{"keyGamePlayTotal", 1}, {"keyGameSoundMusic", true}}},
      // Every save fails (a full disk): said once, and the old file stays.
      {"saves that always fail",
       store(returning({{"userDefautCurrentMana", 9}})),
       "9/15",
       "0 $",
       {"cannot write"},
       kSaved,
       true,
       {},
       [](engine::SettingsStore& s) {
         s.setFlushWriter([](int, const char*, size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         });
       }},
  };
  if (geteuid() != 0) {  // permissions do not stop root
    table.push_back(unreadable(
        "no permission to read",
        [](const fs::path& f) {
          store(returning({{"KorvathCoins", 80}}))(f);
          fs::permissions(f / "settings.json", fs::perms::none);
        },
        "cannot open it (Permission denied)"));
    table.push_back({"a read-only data folder",
                     [](const fs::path& f) {
                       store(returning({{"userDefautCurrentMana", 9}}))(f);
                       fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
                     },
                     "9/15",
                     "0 $",
                     {"cannot create"},
                     kSaved,
                     true});
  }
  return table;
}

class DamagedStore : public testing::TestWithParam<StoreCase> {
 protected:
  void SetUp() override {
    char name[] = "/tmp/korvath-damaged-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::permissions(folder_ / "settings.json", fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_P(DamagedStore, TheGameStartsShowsSaneValuesAndKeepsWhatItCouldNotRead) {
  const StoreCase& c = GetParam();
  c.make(folder_);
  const Entry before = entryAt(folder_ / "settings.json");
  std::vector<std::string> lines;
  int problems = 0;
  {
    harness::Options options;
    options.dataDir = folder_.string();
    options.launch = [&c](engine::Engine& e) {
      if (c.disk) c.disk(e.store());
      e.runScene(ScreenDirectory::open(ScreenDirectory::defaultScreen()));
    };
    harness::Harness h(std::move(options));
    h.step();
    auto* home = h.find<HomeScene>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->soundBox->getIsChecked());
    EXPECT_TRUE(home->musicBox->getIsChecked());
    h.tap(ButtonLayout::kPlay);
    h.advance(0.5f);
    auto* level = h.find<LevelScene>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->mpLabel->text(), c.mp);
    h.tap(ButtonLayout::kMore);  // the purchase page
    h.advance(0.2f);
    EXPECT_EQ(level->coinLabel->text(), c.coins);
    h.advance(2);  // the refill ticks read the MP every second
    problems = h.engine().log().problemCount();
    lines.assign(h.engine().log().lines().begin(), h.engine().log().lines().end());
  }

  EXPECT_EQ(problems, static_cast<int>(c.problems.size())) << testing::PrintToString(lines);
  for (const std::string& part : c.problems)
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                              return line.find(part) != std::string::npos &&
                                     line.find((folder_ / "settings.json").string()) !=
                                         std::string::npos;
                            }))
        << part << " in " << testing::PrintToString(lines);

  EXPECT_EQ(entriesOf(folder_), c.entries);
  const fs::path kept = keptFile(folder_);
  if (!kept.empty()) {
    EXPECT_TRUE(entryAt(kept) == before) << "kept aside as it was";
  }
  if (c.untouched) {
    EXPECT_TRUE(entryAt(folder_ / "settings.json") == before) << "left as it was";
    return;
  }
  ASSERT_EQ(fs::symlink_status(folder_ / "settings.json").type(), fs::file_type::regular);
  const json saved = json::parse(contents(folder_ / "settings.json"));
  for (const auto& [key, value] : c.saved.items())
    EXPECT_EQ(saved.value(key, json()), value) << key;
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedStore, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<StoreCase>& info) {
                           std::string id;
                           for (char ch : info.param.name)
                             id += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return id;
                         });

}  // namespace
