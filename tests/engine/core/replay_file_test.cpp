/*
 * Checks the text form of a recorded run: a header, one line for each event and an end line.
 * Events are written with `headerText`, `eventLine` and `endLine`, in that order, then read back
 * with `parse` and compared exactly. Other tests feed `parse` text written by hand: comments, CRLF
 * endings, values at their limits and broken lines. A broken file yields nothing but an error
 * naming the line, while one merely cut short still loads, with a warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ReplayFile.h"

namespace {

using engine::InputEvent;
using engine::ReplayFile;
using Type = InputEvent::Type;

const std::string kHeader =
    "korvath-replay 1\nversion 0.1.0\nseed 7\nclock 1700000000\nscreen run\nstore {\"a\":1}\n";

InputEvent event(Type type, int id = 0, engine::Vec2 at = {},
                 engine::Key key = engine::Key::Unknown) {
  InputEvent e;
  e.type = type;
  e.touchId = id;
  e.point = at;
  e.key = key;
  // Recorded points are in design coordinates, and events read back carry this flag, so the ones
  // they are compared with need it too.
  e.inDesign = true;
  return e;
}

// The player chose the keyboard's key `name` for an action.
InputEvent chosen(const std::string& name) {
  InputEvent e = event(Type::KeyChosen);
  e.setKeyName(name);
  return e;
}

std::optional<ReplayFile> parse(const std::string& text, std::string& error, std::string& warning) {
  return ReplayFile::parse(text, error, warning);
}

TEST(ReplayFile, EveryKindOfEventReadsBackExactly) {
  ReplayFile file;
  file.version = "0.1.0";
  // The largest 64-bit value, which a reader going through a double or a signed number would
  // spoil.
  file.seed = 18446744073709551615ull;
  file.clock = 1700000000;
  file.screen = "level";
  file.store = R"({"coins":12,"best":0.1})";
  // Points that no short decimal holds exactly must still come back bit for bit.
  const std::vector<engine::ReplayEvent> events{
      {0, event(Type::TouchDown, 0, {480, 320})},
      {0, event(Type::TouchMove, 3, {0.1f, 639.99994f})},
      {5, event(Type::TouchUp, 3, {1.0f / 3, -2.5f})},
      {5, event(Type::TouchCancel, 1)},
      {6, event(Type::KeyDown, 0, {}, engine::Key::Space)},
      {7, event(Type::KeyUp, 0, {}, engine::Key::Enter)},
      {8, event(Type::KeyDown, 0, {}, engine::Key::Escape)},
      {8, event(Type::KeyDown, 0, {}, engine::Key::Left)},
      {8, event(Type::KeyUp, 0, {}, engine::Key::Down)},
      {9, event(Type::Back)},
      {9, chosen("left_shift")},
      {10, event(Type::EnterBackground)},
      {10, event(Type::EnterForeground)},
  };
  // The order matters to the reader: header first, events by rising step, the end line last and
  // not before the last event's step.
  std::string text = file.headerText();
  for (const auto& e : events) text += ReplayFile::eventLine(e);
  text += ReplayFile::endLine(11);

  std::string error, warning;
  const auto back = parse(text, error, warning);
  ASSERT_TRUE(back) << error;
  // A whole recording reads without a warning; those are for runs that were cut short.
  EXPECT_EQ(warning, "");
  EXPECT_EQ(back->version, file.version);
  EXPECT_EQ(back->seed, file.seed);
  EXPECT_EQ(back->clock, file.clock);
  EXPECT_EQ(back->screen, file.screen);
  EXPECT_EQ(back->store, file.store);
  EXPECT_EQ(back->endStep, 11u);
  // Must hold before the loop below indexes both lists.
  ASSERT_EQ(back->events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const InputEvent& a = events[i].event;
    const InputEvent& b = back->events[i].event;
    EXPECT_EQ(back->events[i].step, events[i].step) << i;
    EXPECT_EQ(b.type, a.type) << i;
    EXPECT_EQ(b.touchId, a.touchId) << i;
    EXPECT_EQ(b.key, a.key) << i;
    EXPECT_EQ(b.keyName(), a.keyName()) << i;
    // Compared with `==` rather than within a tolerance, since a point off by its last bit could
    // make a replay take another course than the run did.
    EXPECT_EQ(b.point.x, a.point.x) << i;
    EXPECT_EQ(b.point.y, a.point.y) << i;
    EXPECT_TRUE(b.inDesign) << i;
  }
}

// Whole coordinates carry no decimals, and keys go by lower-case names, so a recording can be read
// and edited by hand.
TEST(ReplayFile, ALineReadsAsAPersonWouldWriteIt) {
  EXPECT_EQ(ReplayFile::eventLine({12, event(Type::TouchDown, 1, {870, 65})}),
            "12 down 1 870 65\n");
  EXPECT_EQ(ReplayFile::eventLine({3, event(Type::KeyUp, 0, {}, engine::Key::J)}), "3 key-up j\n");
  EXPECT_EQ(ReplayFile::eventLine({4, chosen("l")}), "4 key-chosen l\n");
  EXPECT_EQ(ReplayFile::endLine(216000), "end 216000\n");
}

TEST(ReplayFile, OnlyWhatTheGameCanTellApartIsRecordable) {
  EXPECT_TRUE(ReplayFile::recordable(event(Type::TouchDown)));
  EXPECT_TRUE(ReplayFile::recordable(event(Type::EnterBackground)));
  EXPECT_FALSE(ReplayFile::recordable(event(Type::KeyDown, 0, {}, engine::Key::F11)));
  EXPECT_FALSE(ReplayFile::recordable(event(Type::KeyDown, 0, {}, engine::Key::Unknown)));
  // Keys are recorded as what they meant to the game, never by the keyboard's key.
  InputEvent named = event(Type::KeyDown, 0, {}, engine::Key::Unknown);
  // The name alone does not make a key press recordable while its `key` is Unknown. Only
  // `KeyChosen` is recorded by name, and only with one that is not empty.
  named.setKeyName("q");
  EXPECT_FALSE(ReplayFile::recordable(named));
  EXPECT_TRUE(ReplayFile::recordable(chosen("q")));
  EXPECT_FALSE(ReplayFile::recordable(chosen("")));
  EXPECT_FALSE(ReplayFile::recordable(event(Type::Quit)));
  EXPECT_FALSE(ReplayFile::recordable(event(Type::Resized)));
}

TEST(ReplayFile, CommentsAndBlankLinesAreSkipped) {
  std::string error, warning;
  // The comment, the blank line and the end line add no events, so "4 back" is the only one.
  const auto file = parse(kHeader + "# the hero jumps\n\n4 back\nend 5\n", error, warning);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->events.size(), 1u);
  EXPECT_EQ(file->events[0].step, 4u);
}

// `error` is the whole message, and `name` becomes part of the test's name.
struct BadFile {
  const char* name;
  std::string text;
  std::string error;
};

class ReplayFileRejects : public testing::TestWithParam<BadFile> {};

TEST_P(ReplayFileRejects, WithTheLineAndWhatIsWrong) {
  std::string error, warning;
  EXPECT_FALSE(parse(GetParam().text, error, warning));
  // Compared whole, so the line number and the quoted text are checked as well as the refusal.
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFileRejects,
    testing::Values(
        BadFile{"empty", "", "the file is empty"},
        BadFile{"not_a_recording", "{\"coins\": 3}\n",
                "line 1: not a recorded run (it should start \"korvath-replay 1\")"},
        BadFile{"header_cut", "korvath-replay 1\nversion 0.1.0\nseed 7\n",
                "the header ends early (it needs version, seed, clock, screen and store)"},
        BadFile{"event_before_header", "korvath-replay 1\nversion 0.1.0\n1 back\n",
                "line 3: cannot read \"1 back\""},
        BadFile{"twice_seed", kHeader + "seed 8\n", "line 7: cannot read \"seed 8\""},
        BadFile{"bad_seed", "korvath-replay 1\nseed -1\n", "line 2: cannot read \"seed -1\""},
        BadFile{"bad_store", "korvath-replay 1\nstore {\"a\":\n",
                "line 2: cannot read \"store {\"a\":\""},
        BadFile{"unknown_event", kHeader + "3 jump\n", "line 7: cannot read \"3 jump\""},
        BadFile{"unknown_key", kHeader + "3 key-down q\n", "line 7: cannot read \"3 key-down q\""},
        BadFile{"chosen_key_without_name", kHeader + "3 key-chosen\n",
                "line 7: cannot read \"3 key-chosen\""},
        BadFile{"chosen_key_in_capitals", kHeader + "3 key-chosen Q\n",
                "line 7: cannot read \"3 key-chosen Q\""},
        BadFile{"touch_without_point", kHeader + "3 down 1 480\n",
                "line 7: cannot read \"3 down 1 480\""},
        BadFile{"point_not_a_number", kHeader + "3 down 1 480 x\n",
                "line 7: cannot read \"3 down 1 480 x\""},
        BadFile{"point_not_finite", kHeader + "3 down 1 inf 2\n",
                "line 7: cannot read \"3 down 1 inf 2\""},
        BadFile{"negative_finger", kHeader + "3 up -1 4 2\n",
                "line 7: cannot read \"3 up -1 4 2\""},
        BadFile{"extra_word", kHeader + "3 back now\n", "line 7: cannot read \"3 back now\""},
        BadFile{"steps_go_back", kHeader + "5 back\n4 back\n", "line 8: cannot read \"4 back\""},
        BadFile{"end_before_last_event", kHeader + "5 back\nend 4\n",
                "line 8: cannot read \"end 4\""},
        BadFile{"line_after_end", kHeader + "end 4\n5 back\n", "line 8: a line after the end line"},
        // Values that read but lie outside what a run can be.
        BadFile{"clock_overflows", "korvath-replay 1\nclock 9223372036854775807\n",
                "line 2: \"clock 9223372036854775807\": the clock lies outside 0 to "
                "253402300799 seconds"},
        BadFile{"clock_before_1970", "korvath-replay 1\nclock -1\n",
                "line 2: \"clock -1\": the clock lies outside 0 to 253402300799 seconds"},
        BadFile{"end_for_ever", kHeader + "end 18446744073709551615\n",
                "line 7: \"end 18446744073709551615\": more steps than ten hours of play "
                "(2160000)"},
        BadFile{"event_past_ten_hours", kHeader + "2160001 back\n",
                "line 7: \"2160001 back\": more steps than ten hours of play (2160000)"},
        // A quoted line cannot send escape codes to the terminal, nor be printed whole.
        BadFile{"escape_codes", kHeader + "3 \x1b]0;owned\x07 \\ \x9b\n",
                "line 7: cannot read \"3 \\x1b]0;owned\\x07 \\\\ \\x9b\""},
        BadFile{"a_long_line", kHeader + "3 " + std::string(1000, 'x') + "\n",
                "line 7: cannot read \"3 " + std::string(78, 'x') + "...\""}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(ReplayFile, LinesEndingInCrLfReadAsLf) {
  std::string text = kHeader + "3 down 1 480 320\n4 up 1 480 320\nend 9\n";
  // After the insert the newline sits at `at + 1`, so the search resumes at `at + 2`. Moving on by
  // one would find the same newline again and never end.
  for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
    text.insert(at, "\r");
  std::string error, warning;
  const auto file = parse(text, error, warning);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->screen, "run");
  // The store takes the rest of its line, so a carriage return left on would show up here and in
  // `screen`.
  EXPECT_EQ(file->store, "{\"a\":1}");
  ASSERT_EQ(file->events.size(), 2u);
  EXPECT_EQ(file->events[1].event.point, engine::Vec2(480, 320));
  EXPECT_EQ(file->endStep, 9u);
  EXPECT_TRUE(warning.empty()) << warning;
}

// The limits themselves are allowed; the rejected cases above lie just past them. The end may also
// share the last event's step, here 2160000.
TEST(ReplayFile, TheLongestRunAndTheLatestClockAreAccepted) {
  std::string error, warning;
  const auto file = parse(
      "korvath-replay 1\nversion 0.1.0\nseed 18446744073709551615\nclock 253402300799\n"
      "screen run\nstore {}\n2160000 back\nend 2160000\n",
      error, warning);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->seed, 18446744073709551615u);
  EXPECT_EQ(file->endStep, 2160000u);
}

TEST(ReplayFile, AFileLargerThan64MiBIsRefusedWhole) {
  std::string error, warning;
  // The padding alone has the largest size allowed, so the header takes the text over it. Since
  // the padding starts with "#" it would read as a comment, which leaves the size as the only
  // reason to refuse.
  EXPECT_FALSE(parse(kHeader + std::string(ReplayFile::kMaxBytes, '#'), error, warning));
  EXPECT_EQ(error, "larger than 64 MiB");
}

TEST(ReplayFile, AFileCutShortReadsUpToItsLastWholeLine) {
  std::string error, warning;
  // The last line has no newline, so it is dropped instead of failing the file, and only the event
  // at step 3 is kept.
  const auto cut = parse(kHeader + "3 down 1 480 320\n9 up 1 48", error, warning);
  ASSERT_TRUE(cut) << error;
  ASSERT_EQ(cut->events.size(), 1u);
  // Left empty so that a caller can tell a cut run from one that ended. The warning gives step 4,
  // one past the last event kept.
  EXPECT_FALSE(cut->endStep.has_value());
  EXPECT_EQ(warning,
            "the last line is cut off and there is no end line (the run was cut short); "
            "replaying up to step 4");

  const auto noEnd = parse(kHeader + "3 down 1 480 320\n", error, warning);
  ASSERT_TRUE(noEnd) << error;
  // The last line is whole this time, so the warning speaks only of the missing end line.
  // `warning` still held the earlier text, and the exact match shows that it was replaced, not
  // added to.
  EXPECT_EQ(warning, "there is no end line (the run was cut short); replaying up to step 4");
}

}  // namespace
