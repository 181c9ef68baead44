#include "app/desktop_platform.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace app {

bool DesktopPlatform::openUrl(const std::string& url) {
  if (!eng::isWebAddress(url)) return false;
  // The address is one argument of its own: no shell ever reads it.
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The opener hands the page to the browser and returns; reap it without blocking the frame.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

}  // namespace app
