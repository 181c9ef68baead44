#pragma once

namespace app {

struct Options;

// Plays the game in a resizable desktop window until it is closed, the game quits, or opts.seconds have
// passed; with opts.screenshots, saves a picture of each scene shortly after it loads. Without a display
// it says so in one line and plays headless instead. Returns the exit code.
int runWindow(const Options& opts);

}  // namespace app
