#include "engine/core/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace eng {

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool LogFile::open(const std::filesystem::path& file, Log* log) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  file_ = file;
  log_ = log;
  failing_ = false;
  if (!openFd()) {
    report("cannot open " + file_.string() + " for writing", errno);
    return false;
  }
  return true;
}

bool LogFile::openFd() {
  // Never through a link: a game.log that points elsewhere would append the game's lines to its target.
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    errno = EINVAL;
    return false;
  }
  size_ = static_cast<std::size_t>(st.st_size);
  if (size_ > 0) {
    char last = '\n';
    if (::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n') writeLine("");  // end the torn line
  }
  return true;
}

// Another game on the same data dir may append to the same file. Whichever reaches the limit first
// renames it; the other, holding the lock after it, finds the name on a new file and only opens that
// one, so the first previous file is never renamed away.
void LogFile::rotate() {
#ifndef __EMSCRIPTEN__
  ::flock(fd_, LOCK_EX);
#endif
  struct stat mine {}, there {};
  const bool stillOurs = ::fstat(fd_, &mine) == 0 && ::lstat(file_.c_str(), &there) == 0 &&
                         mine.st_ino == there.st_ino && mine.st_dev == there.st_dev;
  std::filesystem::path previous = file_;
  previous += ".1";
  if (!stillOurs) {
    ::close(fd_);  // and its lock
    fd_ = -1;
    if (!openFd()) report("cannot open " + file_.string() + " for writing", errno);
    return;
  }
  const bool renamed = ::rename(file_.c_str(), previous.c_str()) == 0;
  const int renameErr = errno;
  if (!renamed) ::ftruncate(fd_, 0);
  ::close(fd_);
  fd_ = -1;
  if (!renamed) {
    // Cannot keep it: start it over rather than let it grow.
    report("cannot rename " + file_.string() + " to " + previous.string(), renameErr);
  }
  if (!openFd()) report("cannot open " + file_.string() + " for writing", errno);
}

void LogFile::writeLine(std::string_view prefix, std::string_view text) {
  if (fd_ < 0) return;
  // Another writer's lines count too: the size is read from the file now and then.
  if (++writes_ % 64 == 0) {
    struct stat st {};
    if (::fstat(fd_, &st) == 0) size_ = static_cast<std::size_t>(st.st_size);
  }
  if (size_ > 0 && size_ + prefix.size() + text.size() + 1 > limit_) {
    rotate();
    if (fd_ < 0) return;
  }
  std::string& buf = line_;
  buf.clear();
  if (torn_) buf.push_back('\n');
  buf.append(prefix);
  buf.append(text);
  buf.push_back('\n');
  const char* p = buf.data();
  std::size_t left = buf.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      report("cannot write to " + file_.string(), err);
      if (p != buf.data()) torn_ = true;
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    size_ += static_cast<std::size_t>(n);
  }
  failing_ = false;
  torn_ = false;
}

void LogFile::report(const std::string& what, int err) {
  if (failing_) return;
  failing_ = true;
  const std::string line = owner_ + ": " + what + ": " + std::strerror(err) + " (reported once)";
  if (log_)
    log_->error(line);
  else
    std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace eng
