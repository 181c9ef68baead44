// What the window front end's module (doctor-game-window.so, see CMakeLists.txt) gives the executable that
// loads it.
#include "app/cli.h"
#include "app/window/window.h"

extern "C" {
extern const app::WindowModule dg_window_module;
const app::WindowModule dg_window_module{&app::runWindow, &app::saveShot};
}
