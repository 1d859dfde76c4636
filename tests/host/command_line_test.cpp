/*
 * Runs argument lists through the parser and the shell and checks the options, error text, help
 * and exit codes that result. Some tests call CommandLine::parse directly, which fills a
 * HostOptions or an error string. Others go through HostShell::run with two string streams in
 * place of the console, so that the exit code and the choice of stream are checked too. The bad
 * command lines form one table, run by a single parameterised test. The man page is read from disk
 * and compared with the help text, which ties the two together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ReadableName.h"
#include "host/CommandLine.h"
#include "host/HostShell.h"

namespace {

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({}, options, error));
  EXPECT_EQ(options.windowWidth, 960);
  EXPECT_EQ(options.windowHeight, 640);
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.seed.has_value());
  // Zero can only mean that --frames was not given, because a typed 0 is rejected in the table of
  // bad command lines.
  EXPECT_EQ(options.frames, 0u);
  EXPECT_TRUE(options.startScreen.empty());
  EXPECT_TRUE(options.dataDir.empty());
}

TEST(CommandLine, EveryOptionIsRead) {
  HostOptions o;
  std::string error;
  // The list starts at the first option, without the program's name. A value here is the element
  // after its option, while a flag such as --mute stands alone.
  ASSERT_TRUE(CommandLine::parse(
      {"--window", "1280x720", "--fullscreen", "--data-dir", "/tmp/d", "--seed", "42", "--stats",
       "--mute", "--start", "card", "--frames", "120", "--headless", "--screenshot", "shot.png",
       "--resources", "/tmp/r", "--debug"},
      o, error))
      << error;
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.windowHeight, 720);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  // The seed is an optional, so this comparison also fails when no seed was stored at all.
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.stats);
  EXPECT_TRUE(o.mute);
  EXPECT_EQ(o.startScreen, "card");
  EXPECT_EQ(o.frames, 120u);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.resourceDir, "/tmp/r");
  EXPECT_TRUE(o.debugLog);
}

struct BadCommandLine {
  std::vector<std::string> args;
  std::string message;  // part of the one-line error
};

// GoogleTest prints a failing case through this overload. The quotes show where each argument
// begins and ends.
void PrintTo(const BadCommandLine& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << "'" << arg << "' ";
}

class BadOption : public testing::TestWithParam<BadCommandLine> {};

// Going through the shell proves that a parse error reaches the error stream and the exit code,
// and that nothing lands on the normal output.
TEST_P(BadOption, OneLineErrorAndExitCodeTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run(GetParam().args, out, err), CommandLine::kUsageError);
  const std::string text = err.str();
  EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
  // The first line break must also be the last character, which rules out a second line and a
  // missing line end at once.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
  EXPECT_TRUE(out.str().empty());
}

// Ten hours are 36,000 seconds, which at 60 frames a second make 2,160,000 frames. One more is
// rejected in the table below.
TEST(CommandLine, TheMostFramesAreTenHoursOfPlay) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"--frames", "2160000"}, o, error)) << error;
  EXPECT_EQ(o.frames, 2160000u);
}

// Both sides sit on the limit here. The table below goes one past it on each side in turn, with
// 8193x640 and 960x8193.
TEST(CommandLine, TheLargestWindowIs8192ASide) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"--window", "8192x8192"}, o, error)) << error;
  EXPECT_EQ(o.windowWidth, 8192);
  EXPECT_EQ(o.windowHeight, 8192);
}

// Limits are probed just outside the accepted range, and numbers must be used up whole, so 12x and
// 960x640x2 fail. A value that starts with a dash is still taken as the value: --seed -1 is a bad
// value, not an unknown option, and must not wrap round to a huge unsigned seed.
// 18446744073709551615 is the largest 64-bit unsigned number, so it has to fail on the range and
// not merely on overflow. An option at the end of the list reports that it needs a value.
INSTANTIATE_TEST_SUITE_P(
    Each, BadOption,
    testing::Values(BadCommandLine{{"--bogus"}, "unknown option --bogus"},
                    BadCommandLine{{"-x"}, "unknown option -x"},
                    BadCommandLine{{"--bogus=1"}, "unknown option --bogus"},
                    BadCommandLine{{"--mute=yes"}, "--mute takes no value"},
                    BadCommandLine{{"--seed="}, "--seed: bad value \"\""},
                    BadCommandLine{{"--window=960x"}, "--window: bad value \"960x\""},
                    BadCommandLine{{"--window"}, "--window needs a value WxH"},
                    BadCommandLine{{"--window", "960"}, "--window: bad value \"960\""},
                    BadCommandLine{{"--window", "0x640"}, "bad value \"0x640\""},
                    BadCommandLine{{"--window", "-960x640"}, "bad value"},
                    BadCommandLine{{"--window", "99999x640"}, "bad value"},
                    BadCommandLine{{"--window", "16384x16384"}, "bad value \"16384x16384\""},
                    BadCommandLine{{"--window", "8193x640"}, "bad value"},
                    BadCommandLine{{"--window", "960x8193"}, "bad value"},
                    BadCommandLine{{"--window", "960x640x2"}, "bad value"},
                    BadCommandLine{{"--seed", "abc"}, "--seed: bad value \"abc\""},
                    BadCommandLine{{"--seed", "-1"}, "--seed: bad value"},
                    BadCommandLine{{"--frames", "0"}, "--frames: bad value \"0\""},
                    BadCommandLine{{"--frames", "12x"}, "--frames: bad value"},
                    BadCommandLine{{"--frames"}, "--frames needs a value N"},
                    BadCommandLine{{"--frames", "2160001"},
                                   "--frames: bad value \"2160001\" (1 to 2160000: ten hours"},
                    BadCommandLine{{"--frames", "18446744073709551615"}, "(1 to 2160000"},
                    BadCommandLine{{"--start", "nowhere"}, "--start: bad value \"nowhere\""},
                    BadCommandLine{{"--data-dir", ""}, "--data-dir: bad value"},
                    BadCommandLine{{"--screenshot"}, "--screenshot needs a value FILE"},
                    BadCommandLine{{"--resources"}, "--resources needs a value DIR"},
                    BadCommandLine{{"--headless", "extra"}, "unknown option extra"}),
    ReadableName());

TEST(CommandLine, HelpDescribesEveryOption) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"--help"}, out, err), 0);
  for (const char* option : {"--version", "--window WxH", "--fullscreen", "--data-dir DIR",
                             "--seed N", "--stats", "--mute", "--start SCREEN", "--frames N",
                             "--headless", "--screenshot FILE", "--resources DIR"})
    EXPECT_NE(out.str().find(option), std::string::npos) << option;
  EXPECT_NE(out.str().find("card"), std::string::npos) << "lists the screens";
}

TEST(CommandLine, ValuesMayBeJoinedWithAnEqualsSign) {
  HostOptions o;
  std::string error;
  // Parsing -h only sets a flag and does not stop the other options from being read; printing the
  // help is left to the shell.
  ASSERT_TRUE(CommandLine::parse({"--window=1280x720", "--seed=42", "--start=card", "--frames=9",
                                  "--data-dir=/tmp/a=b", "--no-rumble", "-h"},
                                 o, error))
      << error;
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.startScreen, "card");
  EXPECT_EQ(o.frames, 9u);
  EXPECT_EQ(o.dataDir, "/tmp/a=b") << "only the first = splits";
  EXPECT_FALSE(o.rumble);
  EXPECT_TRUE(o.help);
  // A fresh set of options shows that rumble is on unless it is switched off, so the false above
  // came from --no-rumble.
  HostOptions defaults;
  ASSERT_TRUE(CommandLine::parse({}, defaults, error));
  EXPECT_TRUE(defaults.rumble);
}

TEST(CommandLine, ShortHelpListsTheControlsAndWhereTheSettingsAre) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"-h"}, out, err), 0);
  const std::string text = out.str();
  EXPECT_NE(text.find("-h, --help"), std::string::npos);
  EXPECT_NE(text.find("--no-rumble"), std::string::npos);
  for (const char* control : {"Space", "Enter", "arrow keys", "south button", "Start",
                              "right trigger", "d-pad", "Escape"})
    EXPECT_NE(text.find(control), std::string::npos) << control;
  EXPECT_NE(text.find("settings.json"), std::string::npos);
  EXPECT_NE(text.find("XDG_DATA_HOME"), std::string::npos);
}

// The man page documents every option --help lists.
TEST(CommandLine, TheManPageDescribesEveryOption) {
  std::ifstream in(std::string(KORVATH_DESKTOP_FILES) + "/korvath-run.6");
  ASSERT_TRUE(in) << "desktop/korvath-run.6";
  std::stringstream page;
  page << in.rdbuf();
  // The page is copied into a string because the escapes are removed in place: \-\-seed becomes
  // --seed, the form the help uses.
  std::string text = page.str();
  // troff writes a minus as \-.
  for (size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
  std::istringstream help(CommandLine::help());
  std::string line;
  while (std::getline(help, line)) {
    // Searching backwards from position 0 can match only at the start, so this keeps just the
    // lines that begin with two spaces and a dash.
    if (line.rfind("  -", 0) != 0) continue;
    std::istringstream words(line);
    std::string option;
    // One line may name an option twice: "-h, --help" gives -h, then --help. The first word
    // without a dash, a value's name or the description, ends the loop.
    while (words >> option && option[0] == '-') {
      if (option.back() == ',') option.pop_back();
      EXPECT_NE(text.find(option), std::string::npos) << option;
    }
  }
}

TEST(CommandLine, VersionNamesTheGame) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"--version"}, out, err), 0);
  EXPECT_EQ(out.str(), std::string("Korvath Run ") + KORVATH_VERSION + "\n");
}

}  // namespace
