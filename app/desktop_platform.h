#pragma once
#include <functional>
#include <string>

#include "engine/platform/platform.h"

namespace app {

// The desktop's side of the device: web pages open in the user's browser through xdg-open, started
// without a shell with the address as its own argument; quitting asks the front end's loop to end.
class DesktopPlatform : public eng::Platform {
 public:
  explicit DesktopPlatform(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
  bool openUrl(const std::string& url) override;
  void quit() override {
    if (onQuit_) onQuit_();
  }
  void keepScreenOn(bool on) override { screenOn_ = on; }
  bool screenKeptOn() const { return screenOn_; }

 private:
  std::function<void()> onQuit_;
  bool screenOn_ = false;
};

}  // namespace app
