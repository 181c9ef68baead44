#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Log;

// A file of lines the game appends to for ever (game.log, the services' records), kept bounded: when a
// line would take it past the size limit it is renamed to "<name>.1" (replacing the previous one) and a
// fresh file is started. Opening a file whose last line was torn (a kill, a full disk) starts on a new
// line first, so that no record is glued onto a broken one. Two games writing one file rotate it once
// between them, and the file is never opened through a link. The first failed write is reported once
// (on `log`, or on standard error when there is none); later ones are silent until a write succeeds.
class LogFile {
 public:
  static constexpr std::size_t kDefaultLimit = 2u << 20;

  explicit LogFile(std::string owner, std::size_t limit = kDefaultLimit) : owner_(std::move(owner)), limit_(limit) {}
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // False (and reported) when the file cannot be opened.
  bool open(const std::filesystem::path& file, Log* log);
  bool isOpen() const { return fd_ >= 0; }
  // Appends text (after `prefix`) and a line break.
  void writeLine(std::string_view text) { writeLine({}, text); }
  void writeLine(std::string_view prefix, std::string_view text);

 private:
  void report(const std::string& what, int err);
  bool openFd();
  void rotate();

  std::string owner_;
  std::size_t limit_;
  std::filesystem::path file_;
  Log* log_ = nullptr;
  int fd_ = -1;
  std::size_t size_ = 0;
  bool failing_ = false;
  bool torn_ = false;  // a failed write left part of a line
  std::string line_;   // the line being written, its room kept from line to line
  std::size_t writes_ = 0;
};

}  // namespace eng
