#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's log: debug and error lines, kept in memory (tests read them), written to
// <data-dir>/game.log and, unless quiet, to standard error.
class Log {
 public:
  enum class Level { Debug, Error };
  struct Line {
    Level level;
    std::string text;
  };

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Opens (appends to) the log file. Failing to open it is reported on stderr and the log goes on in memory.
  void openFile(const std::filesystem::path& file);
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // Keep at most this many lines in memory (oldest dropped); 0 keeps all.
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
  std::FILE* file_ = nullptr;
  bool quiet_ = false;
  std::size_t limit_ = 0;
};

}  // namespace eng
