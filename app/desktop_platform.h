#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace app {

// The desktop's side of the device: web pages open in the user's browser through xdg-open, started
// without a shell with the address as its own argument; a page that comes with the game (its privacy
// notice) opens from the game's data folder as a file:// address; quitting asks the front end's loop to
// end.
// Each opener started is reaped once it has handed the page on (checked at every open and every
// reapChildren(), which the front end calls each frame), so none is left behind as a zombie.
class DesktopPlatform : public eng::Platform {
 public:
  // opener: the program given the address (a test puts another in place of xdg-open).
  // pages: the folder of the game's own pages (its data folder).
  explicit DesktopPlatform(std::function<void()> onQuit, std::string opener = "xdg-open",
                           std::filesystem::path pages = {})
      : onQuit_(std::move(onQuit)), opener_(std::move(opener)), pages_(std::move(pages)) {}
  ~DesktopPlatform() override { reapChildren(); }
  bool openUrl(const std::string& url) override;
  void quit() override {
    if (onQuit_) onQuit_();
  }
  void keepScreenOn(bool on) override { screenOn_ = on; }
  bool screenKeptOn() const { return screenOn_; }

  // Collects the openers that have finished, without waiting for the others.
  void reapChildren();
  std::size_t runningChildren() const { return children_.size(); }

 private:
  std::function<void()> onQuit_;
  std::string opener_;
  std::filesystem::path pages_;
  std::vector<pid_t> children_;
  bool screenOn_ = false;
};

}  // namespace app
