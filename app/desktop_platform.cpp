#include "app/desktop_platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

extern char** environ;

namespace app {

namespace {

// A file's path as a file:// address: everything but unreserved characters and '/' percent-encoded.
std::string fileAddress(const std::filesystem::path& file) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "file://";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

bool DesktopPlatform::openUrl(const std::string& url) {
  reapChildren();
  std::string address = url;
  if (eng::isGamePage(url)) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(pages_ / url, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return false;
    address = fileAddress(file);
  } else if (!eng::isWebAddress(url)) {
    return false;
  }
  // The address is one argument of its own: no shell ever reads it.
  std::string prog = opener_;
  char* argv[] = {prog.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  children_.push_back(pid);
  return true;
}

void DesktopPlatform::reapChildren() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || r < 0;  // finished, or not ours to wait for any more
  });
}

}  // namespace app
