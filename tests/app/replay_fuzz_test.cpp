// Replay scripts are outside input. Seeded mutations of a script that uses every command (characters
// dropped, doubled or replaced, odd words and numbers swapped in, lines doubled, swapped, joined or cut
// off) go through the reader, which must never crash: it either reads every line, each command keeping
// its line, its text and numbers the game can use, or it stops at the first bad line and names it. The
// reader works line by line, so a line read alone gives the same command or the same complaint.
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay.h"
#include "app/replay_script.h"
#include "app/session.h"
#include "game/state/static_variables.h"

namespace {

using app::Command;
using app::ParseResult;
using app::parseScript;

// Every command form, with quotes, comments, points and steps.
constexpr std::string_view kScript =
    "# wound screen: the cotton, then the knife\n"
    "wait 0.5\n"
    "frames 3\n"
    "print trayCotton\n"
    "print \"Play Button\"\n"
    "expect trayCotton tag Untagged\n"
    "expect \"Play Button\" anchored -221,60\n"
    "drag trayCotton to oitment steps 12   # rub\n"
    "drag trayCotton to \"Left Knee\"\n"
    "drag trayCotton to 10 -20.5 steps 3\n"
    "drag trayKnife by 0 -150 steps 30\n"
    "down \"trayCotton\"\n"
    "down 100 -20.5\n"
    "move oitment\n"
    "move 5 6 steps 4\n"
    "up\r\n"
    "tap NextGameplay2\n"
    "\n"
    "expect state oitmentBool 1\n"
    "expect time scale 1\n"
    "expect log \"scene loaded # not a comment\"\n"
    "expect log item#3 picked   # the third\n"
    "expect event level_start\n"
    "expect ads banner shown\n"
    "print state\n"
    "print sounds\n"
    "print ads\n"
    "print time\n"
    "back\n"
    "key S\n"
    "background\n"
    "foreground\n";

// Words and numbers that a slip or a hostile file puts in a script.
const std::vector<std::string> kWords = {
    "wait", "frames", "back", "key", "background", "foreground", "print", "expect", "down", "move", "up", "tap",
    "drag", "to", "by", "steps", "time", "state", "sounds", "ads", "log", "event", "0", "-0", "1", "-1", "0.5",
    ".5", "5.", "+5", "--5", "-", ".", "1e308", "-1e308", "1e39", "-1e39", "3.4e38", "1e-400", "1e999", "nan",
    "NaN", "inf", "-inf", "Infinity", "0x10", "1,5", "99999999999999999999", "86400", "86401", "5184000",
    "5184001", "10000", "10001", "2147483648", "\"\"", "\"", "\"a b\"", "\"to\"", "#", "# x", "\t", "\r", "\xEF\xBB\xBF",
    "\xff", std::string(1, '\0'), std::string(300, 'x')};

class TextMutator {
 public:
  explicit TextMutator(std::uint32_t seed) : rng_(seed) {}

  std::string mutate(std::string s) {
    switch (uniform(0, 9)) {
      case 0: {  // drop a run of characters
        if (s.empty()) return s;
        const std::size_t at = index(s.size());
        return s.erase(at, static_cast<std::size_t>(uniform(1, 8)));
      }
      case 1: {  // one character becomes a character that means something here
        if (s.empty()) return s;
        static const char kChars[] = {'"', '#', ' ', '\t', '\r', '\n', '-', '+', '.', 'e', '0', '9', ',', '\0', 'x'};
        s[index(s.size())] = kChars[uniform(0, static_cast<int>(sizeof kChars) - 1)];
        return s;
      }
      case 2:  // a word or a number put in
        return s.insert(index(s.size() + 1), " " + kWords[index(kWords.size())] + " ");
      case 3: {  // a token replaced
        auto [from, to] = token(s);
        return s.replace(from, to - from, kWords[index(kWords.size())]);
      }
      case 4: {  // a line doubled
        auto lines = split(s);
        if (lines.empty()) return s;
        const std::size_t i = index(lines.size());
        lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
        return join(lines);
      }
      case 5: {  // two lines swapped
        auto lines = split(s);
        if (lines.size() < 2) return s;
        std::swap(lines[index(lines.size())], lines[index(lines.size())]);
        return join(lines);
      }
      case 6: {  // two lines joined
        const std::size_t nl = s.find('\n', index(s.size() + 1));
        if (nl != std::string::npos) s.erase(nl, 1);
        return s;
      }
      case 7:  // cut off
        s.resize(index(s.size() + 1));
        return s;
      case 8: {  // a number replaced by an odd one
        std::vector<std::pair<std::size_t, std::size_t>> numbers;
        for (std::size_t i = 0; i < s.size(); ++i)
          if ((std::isdigit(static_cast<unsigned char>(s[i])) != 0) && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '-')) {
            std::size_t end = i;
            while (end < s.size() && s[end] != ' ' && s[end] != '\n' && s[end] != '\r') ++end;
            numbers.emplace_back(i, end);
            i = end;
          }
        if (numbers.empty()) return s;
        static const char* kNumbers[] = {"1e39", "3.4e38", "3.5e38", "1e308", "1e999", "0", "1e-400", "86400.5",
                                         "5184001", "10001", "0.0000001", "2147483648", "nan", "inf", "5e", "1..2"};
        const auto [from, to] = numbers[index(numbers.size())];
        return s.replace(from, to - from, kNumbers[index(std::size(kNumbers))]);
      }
      default:  // a very long line
        return s.insert(index(s.size() + 1), "\ntap " + std::string(static_cast<std::size_t>(uniform(1, 20000)), 'n') + "\n");
    }
  }

 private:
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::size_t index(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(uniform(0, static_cast<int>(n) - 1)); }
  std::pair<std::size_t, std::size_t> token(const std::string& s) {
    if (s.empty()) return {0, 0};
    std::size_t from = index(s.size());
    while (from > 0 && s[from - 1] != ' ' && s[from - 1] != '\n') --from;
    std::size_t to = from;
    while (to < s.size() && s[to] != ' ' && s[to] != '\n') ++to;
    return {from, to};
  }
  static std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  static std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
  }
  std::mt19937 rng_;
};

// The lines of a script as the reader numbers them: a byte-order mark dropped, "\r\n" as "\n".
std::vector<std::string_view> linesOf(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    out.push_back(l);
    start = end + 1;
  }
  return out;
}

// Numbers the runner hands to the game as they are: pointer places go out as 32-bit floats.
bool fitsAFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

// One line read on its own. It goes second, after an empty line, so that nothing at its start is taken
// for the byte-order mark that only a script's first line may carry.
ParseResult readAlone(std::string_view line) { return parseScript("\n" + std::string(line)); }

// What must hold of any result; empty when it does.
std::string brokenRule(std::string_view text, const ParseResult& r) {
  const auto lines = linesOf(text);
  std::ostringstream why;
  if (r.error) {
    const int n = r.error->line;
    if (n < 1 || n > static_cast<int>(lines.size())) return "error on line " + std::to_string(n) + " of " + std::to_string(lines.size());
    const std::string head = "line " + std::to_string(n) + ": ";
    if (r.error->message.rfind(head, 0) != 0) why << "message does not start with '" << head << "': " << r.error->message << "; ";
    if (!r.commands.empty()) why << "commands kept after an error; ";
    // The same complaint about the line read alone, and the lines before it read fine.
    const ParseResult alone = readAlone(lines[static_cast<std::size_t>(n - 1)]);
    const std::string rest = r.error->message.substr(std::min(head.size(), r.error->message.size()));
    if (!alone.error || alone.error->message != "line 2: " + rest) why << "the bad line alone reads differently; ";
    std::string before;
    for (int i = 0; i + 1 < n; ++i) before += std::string(lines[static_cast<std::size_t>(i)]) + "\n";
    if (const ParseResult b = parseScript(before); !b.ok()) why << "the lines before the bad one fail: " << b.error->message << "; ";
    return why.str();
  }
  int last = 0;
  for (const Command& c : r.commands) {
    const std::string at = "line " + std::to_string(c.line) + ": ";
    if (c.line <= last || c.line > static_cast<int>(lines.size())) {
      why << at << "out of order or range; ";
      continue;
    }
    last = c.line;
    if (c.text != lines[static_cast<std::size_t>(c.line - 1)]) why << at << "text is not the line; ";
    const ParseResult alone = readAlone(c.text);
    if (!alone.ok() || alone.commands.size() != 1) {
      why << at << "does not read alone; ";
    } else {
      Command a = alone.commands[0];
      a.line = c.line;
      if (!(a == c)) why << at << "reads differently alone; ";
    }
    if (!fitsAFloat(c.x) || !fitsAFloat(c.y)) why << at << "point " << c.x << "," << c.y << " is no float; ";
    if (!(c.seconds >= 0 && c.seconds <= app::kMaxWaitSeconds)) why << at << "seconds " << c.seconds << "; ";
    if (c.frames < 0 || c.frames > app::kMaxFrames) why << at << "frames " << c.frames << "; ";
    if (c.kind == Command::Kind::Wait && c.frames != std::lround(c.seconds * 60)) why << at << "frames of the wait; ";
    if (c.steps < 1 || c.steps > app::kMaxSteps) why << at << "steps " << c.steps << "; ";
  }
  return why.str();
}

std::string printable(std::string_view s) {
  std::string out;
  for (char ch : s.substr(0, 2000)) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '\n') out += "\\n\n";
    else if (u < 32 || u > 126) out += "\\x" + std::string(1, "0123456789abcdef"[u >> 4]) + "0123456789abcdef"[u & 15];
    else out += ch;
  }
  return out;
}

class ReplayFuzz : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ReplayFuzz, MutatedScriptsReadOrNameTheirBadLine) {
  ASSERT_EQ(brokenRule(kScript, parseScript(kScript)), "");
  ASSERT_TRUE(parseScript(kScript).ok()) << parseScript(kScript).error->message;
  std::mt19937 rounds(GetParam());
  int failed = 0;
  for (int round = 0; round < 300 && failed < 3; ++round) {
    TextMutator m(static_cast<std::uint32_t>(rounds()));
    std::string text(kScript);
    for (int k = std::uniform_int_distribution<int>(1, 5)(rounds); k > 0; --k) text = m.mutate(std::move(text));
    const ParseResult r = parseScript(text);
    if (const std::string why = brokenRule(text, r); !why.empty()) {
      ++failed;
      ADD_FAILURE() << "seed " << GetParam() << " round " << round << ": " << why << "\nscript:\n" << printable(text);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReplayFuzz, ::testing::Values(31u, 32u, 33u, 34u));

// Found by the mutations: a point beyond the float range was read, and the runner's conversion of it
// means nothing. The reader turns such points away on their line.
TEST(ReplayNumbers, PointsBeyondTheFloatRangeAreBadLines) {
  for (const char* line : {"down 1e39 0", "down 0 -1e39", "move 1e300 5 steps 3", "drag A to 5e38 0",
                           "drag A by 0 1e39", "drag A by -1e308 0 steps 2", "move 1e999 1e999", "down 0 -1e999",
                           "drag A by 1E+999 0", "drag A to .5e999 1"}) {
    const ParseResult r = parseScript(std::string("wait 1\n") + line + "\n");
    ASSERT_FALSE(r.ok()) << line;
    EXPECT_EQ(r.error->line, 2) << line;
    EXPECT_EQ(r.error->message.rfind("line 2: ", 0), 0u) << r.error->message;
    EXPECT_NE(r.error->message.find("too large"), std::string::npos) << r.error->message;
  }
  const ParseResult edge = parseScript("down 3.4e38 -3.4e38\n");
  ASSERT_TRUE(edge.ok()) << edge.error->message;
  EXPECT_EQ(edge.commands[0].x, 3.4e38);
}

// Found with points at the edge of the float range: the cotton thrown that far came back as "not a
// number" and then touched every spot on the screen, the ointment included.
class FarPoints : public ::testing::TestWithParam<const char*> {
 protected:
  dg_test::TempDir tmp_{"replay-fuzz"};
  std::filesystem::path dataDir_ = tmp_.path;
};

TEST_P(FarPoints, ACottonThrownFarTouchesNothing) {
  const ParseResult r = parseScript(GetParam());
  ASSERT_TRUE(r.ok()) << r.error->message;
  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = dataDir_;
  o.sims = dataDir_ / "no-ads.json";  // no ad comes up over the tray
  std::ofstream(o.sims) << R"({"formats": {"appOpen": {"fill": false}, "interstitial": {"fill": false},
    "banner": {"fill": false}, "largeBanner": {"fill": false}, "rewarded": {"fill": false},
    "rewardedInterstitial": {"fill": false}, "mediationInterstitial": {"fill": false},
    "mediationRewarded": {"fill": false}}})";
  o.quiet = true;
  o.scene = "GamePlay2";
  app::Session s(o);
  std::vector<std::string> errors;
  ASSERT_TRUE(s.start(errors)) << (errors.empty() ? "" : errors[0]);
  std::ostringstream out;
  app::runReplay(s, r.commands, out, app::gameReplayHooks(s));
  s.frames(10);
  EXPECT_EQ(game::StaticVariables::oitmentOpacity, 0.f) << out.str();
  EXPECT_FALSE(game::StaticVariables::oitmentBool);
  // Let go away from its spot, the cotton is back in the tray, where it is again a number.
  eng::Object* cotton = s.findActive("trayCotton");
  ASSERT_NE(cotton, nullptr);
  EXPECT_TRUE(std::isfinite(cotton->position().x) && std::isfinite(cotton->position().y));
}

INSTANTIATE_TEST_SUITE_P(Scripts, FarPoints,
                         ::testing::Values("drag trayCotton to 3e38 3e38 steps 5\n",
                                           "drag trayCotton by 3.4e38 -3.4e38 steps 5\n"));

}  // namespace
