// The game in a desktop window: input from the mouse, a touch screen and the keyboard, the world drawn
// every frame, generated tones for its sounds. Without a display the game runs headless instead.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/desktop_platform.h"
#include "app/session.h"
#include "app/window/sdl_draw.h"
#include "app/window/sdl_mixer.h"
#include "app/window/window.h"
#include "app/window/window_math.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

constexpr int kStartWidth = 1280, kStartHeight = 720;
constexpr double kFrameTime = 1.0 / 60;  // the loop waits out the rest of a faster frame
constexpr int kScreenshotSettle = 30;    // frames after a scene change before its picture is taken

class Frontend {
 public:
  Frontend(const Options& opts, SDL_Window* window, SDL_Renderer* renderer)
      : opts_(opts), window_(window), renderer_(renderer), drawer_(renderer) {}

  int run();

 private:
  void handle(const SDL_Event& e, Session& s);
  void queue(Session& s, eng::InputEvent::Type type, eng::Vec2 screen) {
    s.world().queueInput({type, screen.x, screen.y});
  }
  void setBackground(Session& s, bool on);
  void resize(Session& s);
  eng::Vec2 points() const;
  eng::Vec2 pixels() const;
  void screenshot(Session& s);

  const Options& opts_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Drawer drawer_;
  bool quit_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

eng::Vec2 Frontend::points() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

eng::Vec2 Frontend::pixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Frontend::resize(Session& s) {
  const eng::Vec2 px = pixels();
  if (eng::UiSystem* ui = eng::uiOf(s.world())) ui->setScreen({px.x, px.y});
}

void Frontend::setBackground(Session& s, bool on) {
  if (background_ == on) return;
  background_ = on;
  s.world().queueInput({on ? eng::InputEvent::Type::Background : eng::InputEvent::Type::Foreground});
}

void Frontend::handle(const SDL_Event& e, Session& s) {
  using T = eng::InputEvent::Type;
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(s, true); break;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(s, false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: resize(s); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setBackground(s, true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setBackground(s, false); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        s.world().queueInput({T::Back});
      } else if (const char k = keyLetter(e.key.keysym.sym)) {
        eng::InputEvent in{T::Key};
        in.key = k;
        s.world().queueInput(in);
      }
      break;
    // The mouse, as one finger. Mouse events that a touch screen makes up are left to the finger events.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      mouseDown_ = true;
      SDL_CaptureMouse(SDL_TRUE);  // the release comes even outside the window
      queue(s, T::PointerDown, windowToScreen({float(e.button.x), float(e.button.y)}, points(), pixels()));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      queue(s, T::PointerMove, windowToScreen({float(e.motion.x), float(e.motion.y)}, points(), pixels()));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      queue(s, T::PointerUp, windowToScreen({float(e.button.x), float(e.button.y)}, points(), pixels()));
      break;
    // A touch screen: the first finger down is the pointer until it lifts.
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      queue(s, T::PointerDown, touchToScreen({e.tfinger.x, e.tfinger.y}, pixels()));
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      queue(s, T::PointerMove, touchToScreen({e.tfinger.x, e.tfinger.y}, pixels()));
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      queue(s, T::PointerUp, touchToScreen({e.tfinger.x, e.tfinger.y}, pixels()));
      break;
    default: break;
  }
}

void Frontend::screenshot(Session& s) {
  const eng::Vec2 px = pixels();
  const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return;
  const std::filesystem::path file =
      opts_.screenshots / screenshotName(s.world().sceneName(), s.world().clock().frame);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
      SDL_SaveBMP(shot, file.string().c_str()) == 0) {
    if (!opts_.quiet) std::cout << "doctor-game: saved " << file.string() << "\n";
  } else {
    std::cerr << "doctor-game: could not save " << file.string() << ": " << SDL_GetError() << "\n";
  }
  SDL_FreeSurface(shot);
}

int Frontend::run() {
  DesktopPlatform platform([this] { quit_ = true; });
  Session session(opts_);
  session.setPlatform(platform);
  session.log().setMemoryLimit(2000);  // a long session keeps only the recent lines in memory
  resize(session);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (auto mixer = SdlMixer::open(session.world().clock())) {
      if (auto* audio = session.world().system<eng::AudioSystem>()) audio->setMixer(std::move(mixer));
    }
  }

  std::vector<std::string> errors;
  if (!session.start(errors)) {
    for (auto& e : errors) std::cerr << e << "\n";
    std::cerr << "the game cannot start on this data (" << errors.size() << " problem"
              << (errors.size() == 1 ? "" : "s") << ")\n";
    return 2;
  }
  const bool shots = !opts_.screenshots.empty();
  if (shots) {
    std::error_code ec;
    std::filesystem::create_directories(opts_.screenshots, ec);
  }

  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  const Uint64 begin = last;
  std::string shownScene;
  int shotIn = 0;
  SDL_Event e;
  while (!quit_) {
    while (SDL_PollEvent(&e)) handle(e, session);
    if (quit_) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = std::min(static_cast<double>(now - last) / ticks, eng::Clock::kMaxStep);
    last = now;
    session.frame(dt);

    const eng::UiSystem* ui = eng::uiOf(session.world());
    drawer_.draw(session.world(), ui ? ui->screen() : eng::Screen{});
    if (shots) {
      if (session.world().sceneName() != shownScene) {
        shownScene = session.world().sceneName();
        shotIn = kScreenshotSettle;
      }
      if (shotIn > 0 && --shotIn == 0) screenshot(session);
    }
    SDL_RenderPresent(renderer_);

    const Uint64 end = SDL_GetPerformanceCounter();
    if (opts_.seconds && static_cast<double>(end - begin) / ticks >= *opts_.seconds) quit_ = true;
    const double spent = static_cast<double>(end - now) / ticks;
    if (spent < kFrameTime) SDL_Delay(static_cast<Uint32>((kFrameTime - spent) * 1000));
  }
  if (!opts_.quiet) std::cout << "doctor-game: window closed in scene " << session.world().sceneName() << "\n";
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

}  // namespace

int runWindow(const Options& opts) {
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
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    const std::string why = std::string("no window (") + SDL_GetError() + ")";
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return runHeadlessPlay(opts, why.c_str());
  }
  int rc = 0;
  {
    Frontend f(opts, window, renderer);
    rc = f.run();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return rc;
}

}  // namespace app
