#pragma once
#include <functional>
#include <string>

#include "engine/io/settings_store.h"
#include "engine/platform/platform.h"

namespace app {

// The browser's side of the device. Web pages open in a new tab; quitting ends the game's frames and the
// page says the game has ended; keeping the screen on takes the browser's screen wake lock where there
// is one. (There is no program to start, as the desktop does with its opener.)
class WebPlatform : public eng::Platform {
 public:
  explicit WebPlatform(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
  bool openUrl(const std::string& url) override;
  void quit() override;
  void keepScreenOn(bool on) override;
  // The page has the first screen's files before the game starts and the others a little later
  // (app/web/page.js); a load of a screen whose files are not in yet waits for them.
  bool hasFilesFor(const std::string& scene) override;

 private:
  std::function<void()> onQuit_;
};

// The data dir lives in the browser's storage (kept per site): page.js loads it before the game starts,
// and a settings save writes it back at once, so a choice survives a reload.
class StoredFileOps : public eng::FileOps {
 public:
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
};

// Writes the data dir back to the browser's storage (the page also does so when it is hidden).
void saveDataDir();

}  // namespace app
