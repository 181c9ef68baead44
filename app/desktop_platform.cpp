#include "app/desktop_platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace app {

bool DesktopPlatform::openUrl(const std::string& url) {
  reapChildren();
  if (!eng::isWebAddress(url)) return false;
  // The address is one argument of its own: no shell ever reads it.
  std::string prog = opener_;
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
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
