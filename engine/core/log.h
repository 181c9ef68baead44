#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log_file.h"

namespace eng {

// The game's log: debug and error lines, the recent ones kept in memory (tests and replays read them),
// written to <data-dir>/game.log (rotated, see LogFile) and, unless quiet, to standard error (or its echo).
class Log {
 public:
  enum class Level { Debug, Error };
  struct Line {
    Level level;
    std::string text;
  };

  Log() = default;
  ~Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Opens (appends to) the log file. Failing to open it is reported on stderr and the log goes on in memory.
  // So is the first write to it that fails.
  void openFile(const std::filesystem::path& file);
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // Where the lines go instead of standard error unless quiet (a browser page's console, by level).
  using Echo = void (*)(Level level, std::string_view text);
  void setEcho(Echo echo) { echo_ = echo; }
  // Keep at most about this many lines in memory (the oldest are dropped); 0 keeps all.
  static constexpr std::size_t kDefaultMemoryLimit = 10000;
  void setMemoryLimit(std::size_t n) { limit_ = n; }

  void debug(std::string_view text) { write(Level::Debug, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  std::size_t count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogFile file_{"log"};
  bool quiet_ = false;
  Echo echo_ = nullptr;
  std::size_t limit_ = kDefaultMemoryLimit;
};

}  // namespace eng
