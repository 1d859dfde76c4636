/*
 * Checks command lines at two levels. CommandLine::parse is called directly to see which option
 * fields it fills in, while HostShell::run is given string streams to see the exit code and the
 * text a user would read. Usage errors go to the error stream and leave the output stream empty;
 * help and version go to the output stream and return 0.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ReadableName.h"
#include "host/CommandLine.h"
#include "host/HostShell.h"

namespace {

// The seed is an optional, so "not given" differs from a seed of 0. Frames need no such thing: 0
// stands for "not given", because --frames 0 is refused as a bad value.
TEST(CommandLine, NoArgumentsGiveTheDefaults) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({}, options, error));
  EXPECT_EQ(options.windowWidth, 960);
  EXPECT_EQ(options.windowHeight, 640);
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.seed.has_value());
  EXPECT_EQ(options.frames, 0u);
  EXPECT_TRUE(options.startScreen.empty());
  EXPECT_TRUE(options.dataDir.empty());
}

// The seed comparison also fails when the optional is empty, so it needs no separate has_value
// check.
TEST(CommandLine, EveryOptionIsRead) {
  HostOptions o;
  std::string error;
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

// Quotes around each argument make an empty one visible in a failure message.
void PrintTo(const BadCommandLine& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << "'" << arg << "' ";
}

class BadOption : public testing::TestWithParam<BadCommandLine> {};

// Goes through the shell and not just the parser, so the exit code and the choice of stream are
// covered as well.
TEST_P(BadOption, OneLineErrorAndExitCodeTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run(GetParam().args, out, err), CommandLine::kUsageError);
  const std::string text = err.str();
  EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
  // The first newline being the last character means exactly one line. An empty text would pass
  // here too, both sides being npos, so it is the message check before it that rules out silence.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
  EXPECT_TRUE(out.str().empty());
}

// A value may follow as the next argument or after an equals sign, and both forms meet the same
// checks. For --window the cases cover a missing half, a zero, a negative and an oversized width,
// and a third number. "-1" after --seed is read as its value, not as another option.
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
                    BadCommandLine{{"--window", "960x640x2"}, "bad value"},
                    BadCommandLine{{"--seed", "abc"}, "--seed: bad value \"abc\""},
                    BadCommandLine{{"--seed", "-1"}, "--seed: bad value"},
                    BadCommandLine{{"--frames", "0"}, "--frames: bad value \"0\""},
                    BadCommandLine{{"--frames", "12x"}, "--frames: bad value"},
                    BadCommandLine{{"--frames"}, "--frames needs a value N"},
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

TEST(CommandLine, VersionNamesTheGame) {
  std::ostringstream out, err;
  EXPECT_EQ(HostShell::run({"--version"}, out, err), 0);
  // The std::string comes first because two string literals cannot be joined with +.
  EXPECT_EQ(out.str(), std::string("Korvath Run ") + KORVATH_VERSION + "\n");
}

}  // namespace
