// The game in a desktop window: input from the mouse, a touch screen and the keyboard, the world stepped
// at 60 Hz and drawn when what it shows changes, its sounds on the sound device (the frame step is
// app/window/sdl_frontend.h). Without a display the game runs headless instead.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "app/cli.h"
#include "app/desktop_platform.h"
#include "app/session.h"
#include "app/window/sdl_frontend.h"
#include "app/window/window.h"
#include "engine/core/log.h"

namespace app {

namespace {

constexpr int kStartWidth = 1280, kStartHeight = 720;

// The desktop's loop: asleep until an event comes or the next world step is due.
int runLoop(Frontend& f, DesktopPlatform& platform, const Options& opts) {
  if (const int rc = f.start()) return rc;
  SDL_Event e;
  while (f.step()) {
    platform.reapChildren();
    if (const int ms = f.waitMs(); ms > 0 && SDL_WaitEventTimeout(&e, ms)) f.handle(e);
  }
  if (!opts.quiet) std::cout << "doctor-game: window closed in scene " << f.session().world().sceneName() << "\n";
  return 0;
}

// True when SDL found no screen and fell back on a video driver that shows nothing. Those drivers still
// run when SDL_VIDEODRIVER names them (pictures with --screenshots on a machine without a display).
bool invisibleDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  if (!d || SDL_getenv("SDL_VIDEODRIVER")) return false;
  const std::string name = d;
  return name == "offscreen" || name == "dummy";
}

// The libraries' own chatter (SDL's log, the graphics drivers' notes) is no business of the person at
// the terminal: SDL's lines go to the game's log as debug lines, the drivers are asked to keep quiet
// unless the player asked for --verbose (then everything shows).
eng::Log* sdlLog = nullptr;
void toGameLog(void*, int, SDL_LogPriority priority, const char* message) {
  if (!sdlLog) return;
  const std::string line = std::string("SDL: ") + (message ? message : "");
  if (priority >= SDL_LOG_PRIORITY_ERROR)
    sdlLog->warning(line);
  else
    sdlLog->debug(line);
}

void quietDrivers(bool verbose) {
  if (verbose) return;
  for (const auto& [name, value] : {std::pair{"LIBGL_DEBUG", "quiet"}, std::pair{"EGL_LOG_LEVEL", "fatal"},
                                    std::pair{"MESA_DEBUG", "silent"}, std::pair{"MESA_LOG_LEVEL", "error"}})
    setenv(name, value, 0);  // what the player set stays
}

}  // namespace

int runWindow(const Options& opts) {
  quietDrivers(opts.verbose);
  // Outside a Wayland session its driver only complains: look for X and the console's display.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
  const bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!up || invisibleDriver()) {
    const std::string why = up ? std::string("no display") : std::string("no display (") + SDL_GetError() + ")";
    SDL_Quit();
    return runHeadlessPlay(opts, why.c_str());
  }
  SDL_Window* window = SDL_CreateWindow("Doctor Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth,
                                        kStartHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = nullptr;
  if (window) {
    // The software renderer (asked for, or all there is) shows its frames straight in the window rather than
    // through a second, GPU-emulating renderer: a frame presented costs half as much.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && SDL_strcasecmp(asked, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer) {
    const std::string why = std::string("no window (") + SDL_GetError() + ")";
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return runHeadlessPlay(opts, why.c_str());
  }
  int rc = 0;
  {
    Frontend* running = nullptr;
    DesktopPlatform platform([&running] { if (running) running->quit(); }, "xdg-open",
                             opts.assets.empty() ? defaultAssets() : opts.assets);
    Frontend f(opts, window, renderer, platform, Frontend::Device{});
    running = &f;
    sdlLog = &f.session().log();
    SDL_LogSetOutputFunction(toGameLog, nullptr);
    rc = runLoop(f, platform, opts);
    SDL_LogSetOutputFunction(nullptr, nullptr);
    sdlLog = nullptr;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return rc;
}

}  // namespace app
