#include "engine/core/log_file.h"

#include <fcntl.h>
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
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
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

void LogFile::rotate() {
  ::close(fd_);
  fd_ = -1;
  std::filesystem::path previous = file_;
  previous += ".1";
  if (::rename(file_.c_str(), previous.c_str()) != 0) {
    // Cannot keep it: start it over rather than let it grow.
    const int err = errno;
    report("cannot rename " + file_.string() + " to " + previous.string(), err);
    ::truncate(file_.c_str(), 0);
  }
  if (!openFd()) report("cannot open " + file_.string() + " for writing", errno);
}

void LogFile::writeLine(std::string_view prefix, std::string_view text) {
  if (fd_ < 0) return;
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
