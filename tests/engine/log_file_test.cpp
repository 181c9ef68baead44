// What the game appends to for ever stays bounded: the file rotates at its limit keeping one previous
// file, a torn last line is ended before the next run writes, a failed write is reported once, and the
// lines kept in memory are a window.
#include "engine/core/log_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) out.push_back(l);
  return out;
}

TEST(LogFile, RotatesAtItsLimitKeepingOnePreviousFileAcrossRuns) {
  dg_test::TempDir dir("logfile");
  const fs::path file = dir.path / "game.log";
  const std::string line(99, 'x');  // 100 bytes with its line break
  int written = 0;
  for (int run = 0; run < 30; ++run) {
    eng::LogFile f("test", 1000);
    ASSERT_TRUE(f.open(file, nullptr));
    for (int i = 0; i < 7; ++i, ++written) f.writeLine(line.substr(0, 90) + std::to_string(100000 + written));
  }
  EXPECT_LE(fs::file_size(file), 1000u);
  EXPECT_LE(fs::file_size(dir.path.string() + "/game.log.1"), 1000u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);
  // The newest lines are all there, in order, the last one last.
  const auto now = linesOf(readFile(file));
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now.back(), line.substr(0, 90) + std::to_string(100000 + written - 1));
  const auto before = linesOf(readFile(dir.path.string() + "/game.log.1"));
  EXPECT_EQ(before.size() + now.size(), 20u);  // two full files of ten lines
}

TEST(LogFile, ATornLastLineIsEndedBeforeTheNextRunWrites) {
  dg_test::TempDir dir("logfile");
  const fs::path file = dir.path / "services.jsonl";
  std::ofstream(file, std::ios::binary) << "{\"a\": 1}\n{\"b\": ";  // killed in mid-line
  {
    eng::LogFile f("test");
    ASSERT_TRUE(f.open(file, nullptr));
    f.writeLine("{\"c\": 3}");
  }
  EXPECT_EQ(readFile(file), "{\"a\": 1}\n{\"b\": \n{\"c\": 3}\n");
  {
    eng::LogFile f("test");
    ASSERT_TRUE(f.open(file, nullptr));  // a whole last line gets no blank one
    f.writeLine("{\"d\": 4}");
  }
  EXPECT_EQ(readFile(file), "{\"a\": 1}\n{\"b\": \n{\"c\": 3}\n{\"d\": 4}\n");
}

// A full disk, made with the file-size limit of the process.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_ = signal(SIGXFSZ, SIG_IGN);
    rlimit l = saved_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_;
};

TEST(LogFile, AFailedWriteIsReportedOnceAndTheNextGoodLineStartsFresh) {
  dg_test::TempDir dir("logfile");
  const fs::path file = dir.path / "analytics.jsonl";
  eng::Log log;
  log.setQuiet(true);
  eng::LogFile f("simulated services");
  ASSERT_TRUE(f.open(file, &log));
  {
    FullDisk full(20);
    f.writeLine("0123456789");
    for (int i = 0; i < 50; ++i) f.writeLine("a line that does not fit");
  }
  EXPECT_EQ(log.count("cannot write to " + file.string()), 1u);
  f.writeLine("after");
  const auto lines = linesOf(readFile(file));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "0123456789");
  EXPECT_EQ(lines.back(), "after");  // not glued onto the torn line before it
}

TEST(LogMemory, KeepsAWindowOfRecentLines) {
  eng::Log log;
  log.setQuiet(true);
  for (int i = 0; i < 100000; ++i) log.debug("line " + std::to_string(i));
  EXPECT_LE(log.lines().size(), eng::Log::kDefaultMemoryLimit);
  EXPECT_EQ(log.lines().back().text, "line 99999");
  EXPECT_TRUE(log.contains("line 99000"));
}

// The kept lines' text lives in blocks that are used again as old lines are dropped: every kept line
// still reads as written, the longest lines and a cleared log included.
TEST(LogMemory, KeptLinesReadAsWrittenWhileTheirRoomIsUsedAgain) {
  eng::Log log;
  log.setQuiet(true);
  log.setMemoryLimit(300);
  const auto text = [](int i) {
    std::string t = "line " + std::to_string(i) + " ";
    t.append(static_cast<std::size_t>(i % 7 == 0 ? 1900 : (i * 37) % 500), static_cast<char>('a' + i % 26));
    return t;
  };
  int first = 0;
  for (int round = 0; round < 2; ++round) {
    for (int i = first; i < first + 3000; ++i) log.debug(text(i));
    const auto& lines = log.lines();
    ASSERT_FALSE(lines.empty());
    const int last = first + 2999, kept = static_cast<int>(lines.size());
    for (int k = 0; k < kept; ++k) ASSERT_EQ(lines[static_cast<std::size_t>(k)].text, text(last - kept + 1 + k)) << k;
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    first += 3000;
  }
}

}  // namespace

// A browser page's console takes every line of the log, plain, with its level, in place of standard
// error; a quiet log sends it none.
TEST(Log, EchoGetsEachLineWithItsLevelUnlessQuiet) {
  static std::vector<std::pair<eng::Log::Level, std::string>> echoed;
  echoed.clear();
  eng::Log log;
  log.setEcho([](eng::Log::Level level, std::string_view text) { echoed.emplace_back(level, std::string(text)); });
  log.debug("pressed");  // not verbose: the echo sorts the levels itself
  log.error("no file");
  log.status("started <b>now</b>");
  log.setQuiet(true);
  log.debug("hushed");
  ASSERT_EQ(echoed.size(), 3u);
  EXPECT_EQ(echoed[0], std::make_pair(eng::Log::Level::Debug, std::string("pressed")));
  EXPECT_EQ(echoed[1], std::make_pair(eng::Log::Level::Error, std::string("no file")));
  EXPECT_EQ(echoed[2], std::make_pair(eng::Log::Level::Status, std::string("started now"))) << "the plain line";
  EXPECT_TRUE(log.contains("hushed")) << "a quiet log still keeps its lines";
}

namespace {

// Two games on one data dir append to one game.log. When the first has rotated it, the second (still
// writing to the renamed file) must not rename the new game.log over game.log.1: the first previous
// file, with the first game's oldest lines, stays.
TEST(LogFile, TwoWritersRotateOnceAndKeepTheFirstPreviousFile) {
  dg_test::TempDir dir("logfile");
  const fs::path file = dir.path / "game.log";
  const fs::path previous = dir.path / "game.log.1";
  eng::LogFile a("a", 1000), b("b", 1000);
  ASSERT_TRUE(a.open(file, nullptr));
  ASSERT_TRUE(b.open(file, nullptr));
  const std::string line(90, 'x');
  b.writeLine("b0 " + line);
  for (int i = 0; i < 12; ++i) a.writeLine("a" + std::to_string(i) + " " + line);  // a rotates
  ASSERT_TRUE(fs::exists(previous));
  const std::string firstOld = linesOf(readFile(previous)).front();
  EXPECT_EQ(firstOld, "b0 " + line);
  for (int i = 0; i < 12; ++i) b.writeLine("b" + std::to_string(i + 1) + " " + line);  // b's turn
  EXPECT_EQ(linesOf(readFile(previous)).front(), firstOld);
  EXPECT_LE(fs::file_size(file), 1000u);
}

// Every line is one line of plain text, in memory and in the file: a newline in a quoted name cannot
// forge a second line, escape sequences and bells never reach a terminal, another engine's markup goes,
// and a line is cut at its bound.
TEST(Log, LinesArePlainEscapedAndBounded) {
  dg_test::TempDir dir("log-plain");
  {
    eng::Log log;
    log.setQuiet(true);
    log.openFile(dir.path / "game.log");
    log.error("no object named 'a\nerror: forged' \x1b[2J\x07\r");
    log.debug("<color=red>=====Banner Request=====</color> <b>bold</b> a < b");
    log.warning(std::string(100000, 'x'));
    EXPECT_EQ(log.lines()[0].text, "no object named 'a\\nerror: forged' \\x1b[2J\\x07\\r");
    EXPECT_EQ(log.lines()[1].text, "=====Banner Request===== bold a < b");
    EXPECT_EQ(log.lines()[2].text, std::string(eng::Log::kMaxLine, 'x') + "...");
  }
  const auto lines = linesOf(readFile(dir.path / "game.log"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("error: no object named 'a\\nerror: forged'", 0), 0u) << lines[0];
  EXPECT_EQ(lines[2].rfind("warning: xxx", 0), 0u);
}

// A link in place of the log is not written through: its target stays as it was.
TEST(LogFile, ALinkInItsPlaceIsNotFollowed) {
  dg_test::TempDir dir("logfile");
  const fs::path target = dir.path / "target.txt";
  std::ofstream(target) << "keep\n";
  fs::create_symlink(target, dir.path / "game.log");
  eng::Log log;
  log.setQuiet(true);
  eng::LogFile f("test");
  EXPECT_FALSE(f.open(dir.path / "game.log", &log));
  f.writeLine("a line");
  EXPECT_EQ(readFile(target), "keep\n");
  EXPECT_TRUE(log.contains("cannot open"));
}

}  // namespace
