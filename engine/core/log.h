#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log_file.h"

namespace eng {

// The game's log, the recent lines kept in memory (tests and replays read them), every line written to
// <data-dir>/game.log (rotated, see LogFile). The terminal (standard error) gets warnings, errors and
// the game's own status lines; the debug lines (the ad, consent and countdown lines, pointer traces)
// go to the file only, unless the log is verbose. A quiet log writes nothing to the terminal. With an
// echo (a browser page's console, which sorts them by level itself) every line goes to the echo instead.
//
// Every line is one line of plain text: control bytes are escaped (a newline in a quoted name cannot
// forge a second line, an escape sequence cannot reach the terminal), another engine's rich-text markup
// ("<color=red>...</color>", "<b>") is dropped, and a line is cut at kMaxLine bytes.
class Log {
 public:
  enum class Level { Debug, Warning, Error, Status };
  // A kept line; its text lives in the log's own store and stays valid until the line is dropped.
  struct Line {
    Level level;
    std::string_view text;
  };
  static constexpr std::size_t kMaxLine = 2000;

  Log() = default;
  ~Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Opens (appends to) the log file. Failing to open it is reported on stderr and the log goes on in memory.
  // So is the first write to it that fails.
  void openFile(const std::filesystem::path& file);
  void setQuiet(bool quiet) { quiet_ = quiet; }
  void setVerbose(bool verbose) { verbose_ = verbose; }
  // Where the lines go instead of standard error unless quiet (a browser page's console, by level).
  using Echo = void (*)(Level level, std::string_view text);
  void setEcho(Echo echo) { echo_ = echo; }
  // Keep at most about this many lines in memory (the oldest are dropped); 0 keeps all.
  static constexpr std::size_t kDefaultMemoryLimit = 10000;
  void setMemoryLimit(std::size_t n) { limit_ = n; }

  void debug(std::string_view text) { write(Level::Debug, text); }
  void warning(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void status(std::string_view text) { write(Level::Status, text); }
  void write(Level level, std::string_view text);

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  std::size_t count(std::string_view text) const;
  void clear();

  // A line as the log keeps it: markup dropped, control bytes escaped, cut at kMaxLine.
  static std::string plain(std::string_view text);
  static bool isPlain(std::string_view text);

 private:
  // The kept lines' text, in blocks used again once their lines are dropped, so that writing a line
  // reaches the heap only now and then (a new block, more room for lines).
  struct Block {
    std::unique_ptr<char[]> data;
    std::size_t size = 0, used = 0;
  };
  static constexpr std::size_t kBlock = 64 * 1024;
  std::string_view store(std::string_view text);
  void dropUnusedBlocks();

  std::vector<Line> lines_;
  std::vector<Block> blocks_;  // oldest first (a few: a short list is cheaper than a deque's nodes)
  std::vector<Block> spare_;
  LogFile file_{"log"};
  bool quiet_ = false;
  Echo echo_ = nullptr;
  bool verbose_ = false;
  std::size_t limit_ = kDefaultMemoryLimit;
};

}  // namespace eng
