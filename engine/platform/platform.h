#pragma once
#include <string>
#include <vector>

namespace eng {

// What the device offers the game. The window front end and the headless runner each implement it.
class Platform {
 public:
  virtual ~Platform() = default;
  // Opens a web page: an http or https address, or a page that comes with the game (isGamePage), shown
  // from the game's own files. Anything else is refused and returns false.
  virtual bool openUrl(const std::string& url) = 0;
  virtual void quit() = 0;
  virtual void keepScreenOn(bool on) = 0;
  // Whether the device has every file the scene draws and plays. A requested load waits until it has,
  // the current scene running on meanwhile (a browser page fetches the later screens' files while its
  // first screen runs).
  virtual bool hasFilesFor(const std::string& /*scene*/) { return true; }
};

// True for an address the game may hand to a browser: http or https, a host, no spaces or control characters.
bool isWebAddress(const std::string& url);
// True for the name of a page that comes with the game, like its privacy notice "privacy.html": letters,
// digits, '-' and '_', then ".html"; no folder, nothing else.
bool isGamePage(const std::string& url);
// What the game's page buttons may open: either of the two.
inline bool isPageAddress(const std::string& url) { return isWebAddress(url) || isGamePage(url); }

// Records what the game asked of the device; used by headless runs and tests.
class RecordingPlatform : public Platform {
 public:
  bool openUrl(const std::string& url) override;
  void quit() override { quitRequested = true; }
  void keepScreenOn(bool on) override { screenKeptOn = on; }

  std::vector<std::string> openedUrls;
  std::vector<std::string> refusedUrls;
  bool quitRequested = false;
  bool screenKeptOn = false;
};

}  // namespace eng
