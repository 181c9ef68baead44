// The game in a browser page: the desktop window's frame step (app/window/sdl_frontend.h), called once
// per animation frame of the browser. The canvas fills the page whatever its shape (app/web/shell.html),
// at the screen's own pixel density, and the game is handed its real size, following resizes and
// rotations; touch and the mouse are the finger, Escape and the browser's back button the back key; a
// hidden tab is the background. The data dir is kept in the browser's storage, the game's log goes to
// the console by level, and the build's audience comes from its data/audience.json (app/web/page.js and
// scripts/web.sh --audience).
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "app/describe.h"
#include "app/format.h"
#include "app/replay.h"
#include "app/session.h"
#include "app/web/web_platform.h"
#include "app/window/sdl_frontend.h"
#include "game/ads/audience.h"

namespace app {
namespace {

Frontend* theFrontend = nullptr;
std::uint64_t theSeed = 0;

// A fresh seed for every load of the page, from the browser's random source, so that the grown-ups'
// questions (and the ailments) differ from one load to the next.
std::uint64_t browserSeed() {
  const double hi = EM_ASM_DOUBLE({ return crypto.getRandomValues(new Uint32Array(1))[0]; });
  const double lo = EM_ASM_DOUBLE({ return crypto.getRandomValues(new Uint32Array(1))[0]; });
  return (static_cast<std::uint64_t>(hi) << 32) | static_cast<std::uint64_t>(lo);
}

// The page's address may choose the first screen and the patient, as the command line's options do:
// index.html?scene=GamePlay2&patient=2&ailment=1 (page.js hands the pairs over as arguments).
Options choiceFrom(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    const int n = value.size() == 1 ? value[0] - '0' : 0;
    if (key == "scene") o.scene = value;
    if (key == "patient" && n >= 1 && n <= 3) o.patient = n;
    if (key == "ailment" && n >= 1 && n <= 2) o.ailment = n;
  }
  return o;
}

// What replay's `print` shows: "state", or an object by name with its centre in canvas units added;
// and "scene": the current scene's name and whether a load is waiting.
std::string inspect(Session& s, const std::string& what) {
  if (what == "state") return formatProps("state", gameReplayHooks(s).state());
  if (what == "seed") return "seed " + std::to_string(theSeed);
  if (what == "scene")
    return formatProps("scene", {{"name", s.world().sceneName()}, {"loading", s.world().loadPending() ? "1" : "0"}});
  eng::Object* o = s.findActive(what);
  if (!o) o = s.world().find(what);
  if (!o) return what + " missing";
  Props props = describeObject(*o);
  const eng::Vec2 c = centreOf(*o);
  props.emplace_back("centre", formatVec(c.x, c.y));
  return formatProps(what, props);
}

// The game's log on the page's console by level: debug lines as debug messages, the game's status lines as
// plain ones, warnings and errors as such.
void toConsole(eng::Log::Level level, std::string_view text) {
  using L = eng::Log::Level;
  const int kind = level == L::Error ? 3 : level == L::Warning ? 2 : level == L::Status ? 1 : 0;
  EM_ASM({ Module.dgLog($0, UTF8ToString($1, $2)); }, kind, text.data(), static_cast<int>(text.size()));
}

void frame() {
  static bool first = true;
  if (!theFrontend->step()) emscripten_cancel_main_loop();
  if (first) {
    first = false;
    // When the first frame was drawn, counted from the start of the page's load (the page benchmark).
    EM_ASM({ Module.dgFirstFrameMs = performance.now(); });
    EM_ASM({ Module.dgAfterFirstFrame(); });  // the later screens' files, the offline copy
  }
}

}  // namespace
}  // namespace app

extern "C" {
// The page's inspector (tests, and a look from the browser's console): Module.dgInspect("trayCotton").
EMSCRIPTEN_KEEPALIVE const char* dg_web_inspect(const char* what) {
  static std::string out;
  out = app::theFrontend ? app::inspect(app::theFrontend->session(), what) : std::string("not started");
  return out.c_str();
}
// The browser's back button (page.js).
EMSCRIPTEN_KEEPALIVE void dg_web_back() {
  if (app::theFrontend) app::theFrontend->session().world().queueInput({eng::InputEvent::Type::Back});
}
// The tab was hidden (1) or shown again (0). A hidden tab gets no more animation frames, so the game
// takes its step into the background at once.
EMSCRIPTEN_KEEPALIVE void dg_web_visibility(int hidden) {
  if (!app::theFrontend) return;
  app::theFrontend->setBackground(hidden != 0);
  if (hidden) app::theFrontend->step(true);
}
}

int main(int argc, char** argv) {
  // The page's code has been compiled and the saved data read (the page benchmark's breakdown).
  EM_ASM({ Module.dgMainMs = performance.now(); });
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "doctor-game: " << SDL_GetError() << "\n";
    return 1;
  }
  // Made for WebGL from the start (the renderer would otherwise make the canvas's window again).
  SDL_Window* window = SDL_CreateWindow("Doctor Game", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::cerr << "doctor-game: no drawing surface (" << SDL_GetError() << ")\n";
    return 1;
  }
  // All of it lives as long as the page: main returns and the browser calls the frames.
  static app::Options opts = app::choiceFrom(argc, argv);
  static app::StoredFileOps files;
  opts.assets = "/assets";
  std::string audienceError;
  if (!game::readAudienceFile(opts.assets, opts.audience, audienceError)) {
    std::cerr << audienceError << "\nthe game cannot start on this data (1 problem)\n";
    return 1;
  }
  opts.dataDir = "/save";
  opts.settingsOps = &files;
  opts.dataChecked = true;  // scripts/web.sh checks the data it packs
  opts.seed = app::theSeed = app::browserSeed();
  // The browser's console is where this game's log is read: every line goes there, by level.
  opts.verbose = true;
  static app::WebPlatform platform([] {
    if (app::theFrontend) app::theFrontend->quit();
  });
  // A phone rasterises a screen's pictures slowly: drafts at a quarter of their size first (a sixteenth
  // of the pixels), sharp ones over the next frames. The sound device opens after the first frame.
  static app::Frontend frontend(opts, window, renderer, platform, app::Frontend::Device{false, 0.25f, true});
  frontend.session().log().setEcho(app::toConsole);
  if (frontend.start() != 0) {
    // Said on the page, not only in the console: a bad address (?scene=...) would leave it black.
    EM_ASM({ Module.dgStartFailed(); });
    return 1;
  }
  app::applyChoice(frontend.session(), opts);
  app::theFrontend = &frontend;
  EM_ASM({ Module.dgStartedMs = performance.now(); });  // the game is started; its first frame is next
  std::cout << "doctor-game: started in scene " << frontend.session().world().sceneName() << ", the "
            << (game::BuildAudience::children(frontend.session().world()) ? "children's" : "general") << " build\n";
  emscripten_set_main_loop(app::frame, 0, false);
  return 0;
}
