#pragma once
#include <set>
#include <string>

namespace eng {
class World;
struct Screen;
}  // namespace eng

namespace app {

struct Options;
class Session;

// Plays the game in a resizable desktop window until it is closed, the game quits, or opts.seconds have
// passed; with opts.screenshots, saves a PNG of each scene shortly after it loads. Without a display
// it says so in one line and plays headless instead. Returns the exit code.
int runWindow(const Options& opts);

// Draws the world's current frame as the window would, at the screen's size, with the software renderer
// into memory (no display needed), and writes it to a PNG file. `placeholders`, when given, gets the
// sprite paths drawn as placeholders. False with a message in `error` when it cannot.
bool renderToPng(eng::World& world, const eng::Screen& screen, const std::string& file, std::string& error,
                 std::set<std::string>* placeholders = nullptr);
// Replay's `shot FILE`: the session's current frame at its screen size, as a PNG file.
bool saveShot(Session& session, const std::string& file, std::string& error);

}  // namespace app
