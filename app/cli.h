#pragma once
#include <string>

namespace app {

struct Options;
// What plays the game in a window; the executable passes it when it is built with the window front end.
using WindowRunner = int (*)(const Options& opts);

class Session;
// Draws the session's current frame offscreen into a PNG file (replay's `shot`); false with a message.
using ShotTaker = bool (*)(Session& session, const std::string& file, std::string& error);

// The window front end's entry points, as its module (doctor-game-window.so) hands them over in its
// symbol "dg_window_module".
struct WindowModule {
  WindowRunner run;
  ShotTaker shot;
};

// doctor-game [play|check|replay FILE|autoplay] [options]; returns the exit code. `play` runs `window`,
// or, without one, the game headless; replay's `shot` uses `shot`.
int runCli(int argc, char** argv, WindowRunner window = nullptr, ShotTaker shot = nullptr);

// Plays without a window for opts.seconds (10 s when unset) or until the game quits; prints `why` first.
int runHeadlessPlay(const Options& opts, const char* why);

}  // namespace app
