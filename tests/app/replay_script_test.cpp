#include "app/replay_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/format.h"

namespace app {

// Readable failure output for commands.
void PrintTo(const Command& c, std::ostream* os) {
  *os << "{" << kindName(c.kind) << " line=" << c.line << " name='" << c.name << "' key='" << c.key
      << "' value='" << c.value << "' target='" << c.target << "' x=" << c.x << " y=" << c.y
      << " seconds=" << c.seconds << " frames=" << c.frames << " steps=" << c.steps
      << (c.hasSteps ? " hasSteps" : "") << (c.hasPoint ? " hasPoint" : "")
      << (c.targetIsPoint ? " targetIsPoint" : "") << (c.targetIsOffset ? " targetIsOffset" : "") << "}";
}

namespace {

using Kind = Command::Kind;

struct GoodLine {
  const char* line;
  Command want;  // line and text are not compared here
};

// Every command form, the name-or-point rule and the tokenizer's quoting and comments.
const GoodLine kGoodLines[] = {
    {"wait 1.5", {.kind = Kind::Wait, .seconds = 1.5, .frames = 90}},
    {"wait 0", {.kind = Kind::Wait, .seconds = 0, .frames = 0}},
    {"wait -0", {.kind = Kind::Wait, .seconds = 0, .frames = 0}},
    {"wait 0.025", {.kind = Kind::Wait, .seconds = 0.025, .frames = 2}},  // 1.5 frames rounds up
    {"wait 0.008", {.kind = Kind::Wait, .seconds = 0.008, .frames = 0}},  // 0.48 frames rounds down
    {"wait 3.65", {.kind = Kind::Wait, .seconds = 3.65, .frames = 219}},
    {"wait .5", {.kind = Kind::Wait, .seconds = 0.5, .frames = 30}},
    {"frames 12", {.kind = Kind::Frames, .frames = 12}},
    {"frames 0", {.kind = Kind::Frames, .frames = 0}},
    {"back", {.kind = Kind::Back}},
    {"key S", {.kind = Kind::Key, .key = "S"}},
    {"background", {.kind = Kind::Background}},
    {"foreground", {.kind = Kind::Foreground}},
    {"print Logo", {.kind = Kind::PrintObject, .name = "Logo"}},
    {"print \"Play Button\"", {.kind = Kind::PrintObject, .name = "Play Button"}},
    {"print time", {.kind = Kind::PrintTime}},
    {"print state", {.kind = Kind::PrintState}},
    {"print sounds", {.kind = Kind::PrintSounds}},
    {"print ads", {.kind = Kind::PrintAds}},
    {"print \"time\"", {.kind = Kind::PrintObject, .name = "time"}},  // quoted: an object called time
    {"expect Logo position 1.5,-2,0", {.kind = Kind::ExpectObject, .name = "Logo", .key = "position", .value = "1.5,-2,0"}},
    {"expect \"Play Button\" active 1",
     {.kind = Kind::ExpectObject, .name = "Play Button", .key = "active", .value = "1"}},
    {"expect time scale 0", {.kind = Kind::ExpectTime, .key = "scale", .value = "0"}},
    {"expect state scene MainMenu", {.kind = Kind::ExpectState, .key = "scene", .value = "MainMenu"}},
    {"expect ads banner \"top of screen\"", {.kind = Kind::ExpectAds, .key = "banner", .value = "top of screen"}},
    {"expect event level_start", {.kind = Kind::ExpectEvent, .name = "level_start"}},
    {"expect \"event\" size 2,2", {.kind = Kind::ExpectObject, .name = "event", .key = "size", .value = "2,2"}},
    {"expect log scene loaded: Selection", {.kind = Kind::ExpectLog, .value = "scene loaded: Selection"}},
    {"expect log \"  two  spaces \"", {.kind = Kind::ExpectLog, .value = "  two  spaces "}},
    {"expect log \"a\" and \"b\"", {.kind = Kind::ExpectLog, .value = "\"a\" and \"b\""}},  // not one quoted run
    {"expect log item#3 picked   # the third", {.kind = Kind::ExpectLog, .value = "item#3 picked"}},
    {"expect log \"# kept\"", {.kind = Kind::ExpectLog, .value = "# kept"}},
    {"down Syringe", {.kind = Kind::Down, .name = "Syringe"}},
    {"down 100 -20.5", {.kind = Kind::Down, .x = 100, .y = -20.5, .hasPoint = true}},
    {"down 7", {.kind = Kind::Down, .name = "7"}},  // a lone number is a name
    {"move Patient", {.kind = Kind::Move, .name = "Patient"}},
    {"move 5 6 steps 4", {.kind = Kind::Move, .x = 5, .y = 6, .steps = 4, .hasSteps = true, .hasPoint = true}},
    {"move 5 steps 4", {.kind = Kind::Move, .name = "5", .steps = 4, .hasSteps = true}},
    {"move \"Hand Wash\" steps 1", {.kind = Kind::Move, .name = "Hand Wash", .steps = 1, .hasSteps = true}},
    {"up", {.kind = Kind::Up}},
    {"shot docs/menu.png", {.kind = Kind::Shot, .value = "docs/menu.png"}},
    {"shot \"my pictures/menu.png\"  # the menu", {.kind = Kind::Shot, .value = "my pictures/menu.png"}},
    {"tap \"Play Button\"", {.kind = Kind::Tap, .name = "Play Button"}},
    {"tap Play   # start the game", {.kind = Kind::Tap, .name = "Play"}},
    {"\t  tap\tPlay  ", {.kind = Kind::Tap, .name = "Play"}},
    {"tap \"a # b\"", {.kind = Kind::Tap, .name = "a # b"}},
    {"drag Cream to Knee", {.kind = Kind::Drag, .name = "Cream", .target = "Knee"}},
    {"drag Cream to \"Left Knee\" steps 8",
     {.kind = Kind::Drag, .name = "Cream", .target = "Left Knee", .steps = 8, .hasSteps = true}},
    {"drag Cream to 10 20", {.kind = Kind::Drag, .name = "Cream", .x = 10, .y = 20, .targetIsPoint = true}},
    {"drag Cream to 10 20 steps 3",
     {.kind = Kind::Drag, .name = "Cream", .x = 10, .y = 20, .steps = 3, .hasSteps = true, .targetIsPoint = true}},
    {"drag Cream to 10", {.kind = Kind::Drag, .name = "Cream", .target = "10"}},
    {"drag Cream by -30 0.5", {.kind = Kind::Drag, .name = "Cream", .x = -30, .y = 0.5, .targetIsOffset = true}},
    {"drag \"to\" by 1 2 steps 2",
     {.kind = Kind::Drag, .name = "to", .x = 1, .y = 2, .steps = 2, .hasSteps = true, .targetIsOffset = true}},
};

TEST(ReplayScriptTest, ReadsEachCommandForm) {
  for (const GoodLine& g : kGoodLines) {
    const std::string line = g.line;
    SCOPED_TRACE(line);
    const ParseResult r = parseScript(line);
    ASSERT_TRUE(r.ok()) << r.error->message;
    ASSERT_EQ(r.commands.size(), 1u);
    Command got = r.commands[0];
    EXPECT_EQ(got.line, 1);
    EXPECT_EQ(got.text, line);
    got.line = 0;
    got.text.clear();
    EXPECT_EQ(got, g.want);
  }
}

TEST(ReplayScriptTest, NumbersLineByLineSkippingBlanksAndComments) {
  const std::string script =
      "# warm up\r\n"
      "wait 1\r\n"
      "\r\n"
      "   # indented comment\n"
      "\t\n"
      "tap Play # go\n"
      "expect state scene Selection";  // no final line break
  const ParseResult r = parseScript(script);
  ASSERT_TRUE(r.ok()) << r.error->message;
  ASSERT_EQ(r.commands.size(), 3u);
  EXPECT_EQ(r.commands[0].line, 2);
  EXPECT_EQ(r.commands[0].text, "wait 1");  // no '\r' left over
  EXPECT_EQ(r.commands[1].line, 6);
  EXPECT_EQ(r.commands[1].text, "tap Play # go");
  EXPECT_EQ(r.commands[2].line, 7);
  EXPECT_EQ(r.commands[2].value, "Selection");
}

TEST(ReplayScriptTest, EmptyScriptHasNoCommands) {
  for (const char* text : {"", "\n\n", "# only a comment\n", "\xEF\xBB\xBF# marked as UTF-8\n"}) {
    const ParseResult r = parseScript(text);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.commands.empty());
  }
}

TEST(ReplayScriptTest, ByteOrderMarkIsNotPartOfTheFirstCommand) {
  const ParseResult r = parseScript("\xEF\xBB\xBFwait 2\n");
  ASSERT_TRUE(r.ok()) << r.error->message;
  ASSERT_EQ(r.commands.size(), 1u);
  EXPECT_EQ(r.commands[0].frames, 120);
}

struct BadScript {
  const char* script;
  int line;
  const char* fragment;
};

const BadScript kBadScripts[] = {
    {"jump 3", 1, "unknown command 'jump'"},
    {"Wait 1", 1, "unknown command 'Wait'"},
    {"\"wait\" 1", 1, "unknown command 'wait'"},
    {"wait 1\n\n# c\nwait abc", 4, "line 4: bad number 'abc' for wait"},
    {"wait", 1, "missing seconds for wait"},
    {"wait # comment", 1, "missing seconds for wait"},
    {"wait -1", 1, "negative wait '-1'"},
    {"wait nan", 1, "bad number 'nan'"},
    {"wait inf", 1, "bad number 'inf'"},
    {"wait 1e400", 1, "bad number '1e400'"},
    {"wait 1s", 1, "bad number '1s'"},
    {"wait \"1\"", 1, "bad number '1'"},
    {"wait 100000", 1, "longer than 86400 seconds"},
    {"wait 1 2", 1, "extra token '2' after wait"},
    {"frames", 1, "missing frame count"},
    {"frames 1.5", 1, "bad number '1.5' for frames"},
    {"frames -2", 1, "negative frame count '-2'"},
    {"frames 99999999999999999999", 1, "bad number"},
    {"frames 999999999", 1, "frames '999999999' is more than"},
    {"back now", 1, "extra token 'now' after back"},
    {"up 1", 1, "extra token '1' after up"},
    {"background x", 1, "extra token 'x' after background"},
    {"foreground x", 1, "extra token 'x' after foreground"},
    {"key", 1, "missing key name"},
    {"key S D", 1, "extra token 'D' after key"},
    {"print", 1, "missing what to print"},
    {"print Play Button", 1, "extra token 'Button' after print; names with spaces go in double quotes"},
    {"print time now", 1, "extra token 'now' after print time"},
    {"print \"Play Button", 1, "unterminated quote"},
    {"print \"Play\"Button", 1, "leave a space"},
    {"print \"\"", 1, "empty name"},
    {"expect", 1, "missing what to expect"},
    {"expect Logo", 1, "missing key for expect"},
    {"expect Logo active", 1, "missing value for expect"},
    {"expect Logo active 1 2", 1, "extra token '2' after expect"},
    {"expect time scale", 1, "missing value for expect time"},
    {"expect state", 1, "missing key for expect state"},
    {"expect ads banner", 1, "missing value for expect ads"},
    {"expect event", 1, "missing event name"},
    {"expect event a b", 1, "extra token 'b' after expect event"},
    {"expect log", 1, "missing text for expect log"},
    {"expect log   # only a comment", 1, "missing text for expect log"},
    {"expect log \"\"", 1, "missing text for expect log"},
    {"down", 1, "missing object name or X Y for down"},
    {"down 1 2 3", 1, "extra token '3' after down"},
    {"down \"3\" 4", 1, "extra token '4' after down"},  // a quoted token is a name, never X
    {"down A steps 3", 1, "down does not take steps"},
    {"tap A steps 3", 1, "tap does not take steps"},
    {"tap", 1, "missing object name for tap"},
    {"tap Play Button", 1, "names with spaces go in double quotes"},
    {"move", 1, "missing object name or X Y for move"},
    {"move A steps", 1, "missing number after steps"},
    {"move A steps # later", 1, "missing number after steps"},
    {"move A steps x", 1, "bad number 'x' for steps"},
    {"move A steps 2.5", 1, "bad number '2.5' for steps"},
    {"move A steps 0", 1, "steps must be at least 1, got '0'"},
    {"move A steps -4", 1, "steps must be at least 1"},
    {"move A steps 20000", 1, "steps must be at most 10000"},
    {"move A steps 2 steps 3", 1, "steps given twice"},
    {"move 1 2 3", 1, "extra token '3' after move"},
    {"drag", 1, "missing object name for drag"},
    {"drag A", 1, "missing 'to' or 'by' after drag A"},
    {"drag A B", 1, "expected 'to' or 'by' after drag A, got 'B'"},
    {"drag A to", 1, "missing object name or X Y after drag ... to"},
    {"drag A to B C", 1, "extra token 'C' after drag"},
    {"drag A to 1 2 3", 1, "extra token '3' after drag"},
    {"drag A by", 1, "missing DX DY"},
    {"drag A by 1", 1, "missing DY"},
    {"drag A by x 1", 1, "bad number 'x' for drag ... by"},
    {"drag A by 1 B", 1, "bad number 'B' for drag ... by"},
    {"drag A to B steps 0", 1, "steps must be at least 1"},
    {"drag A by 1 2 steps", 1, "missing number after steps"},
    {"tap A\ntap B\nup\nflick C\ntap D", 4, "unknown command 'flick'"},
};

TEST(ReplayScriptTest, RejectsBadLinesNamingLineAndFault) {
  for (const BadScript& b : kBadScripts) {
    SCOPED_TRACE(b.script);
    const ParseResult r = parseScript(b.script);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.commands.empty());  // nothing half-read is handed on
    EXPECT_EQ(r.error->line, b.line);
    const std::string prefix = "line " + std::to_string(b.line) + ": ";
    EXPECT_EQ(r.error->message.rfind(prefix, 0), 0u) << r.error->message;
    EXPECT_NE(r.error->message.find(b.fragment), std::string::npos) << r.error->message;
  }
}

class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("replay_script_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& name, const std::string& content) {
    const auto p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

  std::filesystem::path dir_;
};

TEST_F(ScriptFileTest, ReadsAFile) {
  const ParseResult r = loadScript(write("ok.txt", "tap Play\nwait 0.5\n"));
  ASSERT_TRUE(r.ok()) << r.error->message;
  ASSERT_EQ(r.commands.size(), 2u);
  EXPECT_EQ(r.commands[1].frames, 30);
}

TEST_F(ScriptFileTest, BadLineMessageNamesFileAndLine) {
  const auto p = write("bad.txt", "tap Play\nwait soon\n");
  const ParseResult r = loadScript(p);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->line, 2);
  EXPECT_EQ(r.error->message, p.string() + ": line 2: bad number 'soon' for wait");
}

TEST_F(ScriptFileTest, UnreadableFileIsAnError) {
  for (const auto& p : {dir_ / "missing.txt", dir_}) {
    SCOPED_TRACE(p.string());
    const ParseResult r = loadScript(p);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->line, 0);
    EXPECT_NE(r.error->message.find("cannot read script " + p.string()), std::string::npos) << r.error->message;
  }
}

TEST(FormatTest, Numbers) {
  struct Case {
    double v;
    const char* want;
  };
  const Case cases[] = {
      {0, "0"},           {-0.0, "0"},         {2, "2"},           {-2, "-2"},        {1.5, "1.5"},
      {-3.2, "-3.2"},     {0.1234, "0.123"},   {0.1236, "0.124"},  {1e-5, "0"},       {-1e-5, "0"},
      {-0.0004, "0"},     {0.0005, "0.001"},   {-0.0005, "-0.001"}, {0.0015, "0.002"}, {2.0005, "2.001"},
      {1.9996, "2"},      {-1.9996, "-2"},     {0.05, "0.05"},     {0.007, "0.007"},  {10.01, "10.01"},
      {1234567.25, "1234567.25"},              {100, "100"},       {-0.999, "-0.999"},
      {1e20, "100000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.v), c.want) << "value " << c.v;
  EXPECT_EQ(formatNumber(std::nan("")), "nan");
  EXPECT_EQ(formatNumber(-HUGE_VAL), "-inf");
}

TEST(FormatTest, VectorsAndFlags) {
  EXPECT_EQ(formatVec(1.5, -0.0001, 2), "1.5,0,2");
  EXPECT_EQ(formatVec(-3.14159, 0.5), "-3.142,0.5");
  EXPECT_EQ(formatFlag(true), "1");
  EXPECT_EQ(formatFlag(false), "0");
}

TEST(FormatTest, ParseNumberTakesWholeDecimalsOnly) {
  EXPECT_EQ(parseNumber("3"), 3.0);
  EXPECT_EQ(parseNumber("-0.5"), -0.5);
  EXPECT_EQ(parseNumber("+2"), 2.0);
  EXPECT_EQ(parseNumber(".25"), 0.25);
  EXPECT_EQ(parseNumber("1e3"), 1000.0);
  for (const char* bad : {"", "+", "-", "abc", "1,2", " 1", "1 ", "1x", "inf", "-inf", "nan", "0x10", "1e999", "+-1"})
    EXPECT_FALSE(parseNumber(bad).has_value()) << "'" << bad << "'";
}

TEST(FormatTest, ValuesMatch) {
  struct Case {
    const char* expected;
    const char* found;
    bool match;
  };
  const Case cases[] = {
      {"1", "1", true},
      {"1", "1.001", true},
      {"0.1", "0.101", true},  // exactly 0.001 apart in decimal
      {"0.1", "0.1011", false},
      {"1", "1.0015", false},
      {"-2", "-2.0004", true},
      {"0", "-0", true},
      {"3", "3.000", true},
      {"1.5,2,0", "1.5,2.0005,0", true},
      {"1.5,2,0", "1.5,2.01,0", false},
      {"1,2", "1,2", true},
      {"1,2", "1,2,0", false},
      {"1,2,0", "1,2", false},
      {"1", "1,0", false},
      {"1,", "1,", true},  // not a vector: compared as text
      {"1,", "1.0004,", false},
      {"MainMenu", "MainMenu", true},
      {"MainMenu", "mainmenu", false},
      {"on", "1", false},
      {"1", "one", false},
      {"", "", true},
      {"", "0", false},
      {"top of screen", "top of screen", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(valuesMatch(c.expected, c.found), c.match) << "'" << c.expected << "' vs '" << c.found << "'";
}

}  // namespace
}  // namespace app
