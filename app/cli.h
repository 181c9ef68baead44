#pragma once

namespace app {

struct Options;
// What plays the game in a window; the executable passes it when it is built with the window front end.
using WindowRunner = int (*)(const Options& opts);

// doctor-game [play|check|replay FILE|autoplay] [options]; returns the exit code. `play` runs `window`,
// or, without one, the game headless.
int runCli(int argc, char** argv, WindowRunner window = nullptr);

// Plays without a window for opts.seconds (10 s when unset) or until the game quits; prints `why` first.
int runHeadlessPlay(const Options& opts, const char* why);

}  // namespace app
