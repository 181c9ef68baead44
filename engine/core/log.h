#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log_file.h"

namespace eng {

// The game's log: debug and error lines, the recent ones kept in memory (tests and replays read them),
// written to <data-dir>/game.log (rotated, see LogFile) and, unless quiet, to standard error.
class Log {
 public:
  enum class Level { Debug, Error };
  // A kept line; its text lives in the log's own store and stays valid until the line is dropped.
  struct Line {
    Level level;
    std::string_view text;
  };

  Log() = default;
  ~Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Opens (appends to) the log file. Failing to open it is reported on stderr and the log goes on in memory.
  // So is the first write to it that fails.
  void openFile(const std::filesystem::path& file);
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // Keep at most about this many lines in memory (the oldest are dropped); 0 keeps all.
  static constexpr std::size_t kDefaultMemoryLimit = 10000;
  void setMemoryLimit(std::size_t n) { limit_ = n; }

  void debug(std::string_view text) { write(Level::Debug, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  std::size_t count(std::string_view text) const;
  void clear();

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
  std::size_t limit_ = kDefaultMemoryLimit;
};

}  // namespace eng
