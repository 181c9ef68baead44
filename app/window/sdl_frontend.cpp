#include "app/window/sdl_frontend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/format.h"
#include "app/window/sdl_mixer.h"
#include "app/window/window_math.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/ui_system.h"
#include "sdk/sim/sim_services.h"

namespace app {

// Presses and releases go to the log with the canvas point they land on (and what is there), so that a
// report of a press that did nothing can be checked against where the game saw it.
void Frontend::queue(eng::InputEvent::Type type, eng::Vec2 screen) {
  using T = eng::InputEvent::Type;
  session_.world().queueInput({type, screen.x, screen.y});
  if (type == T::PointerMove) return;
  const eng::UiSystem* ui = eng::uiOf(session_.world());
  if (!ui) return;
  const eng::Vec2 c = ui->screen().screenToCanvas(screen);
  const eng::Object* hit = ui->hitTest(screen);
  session_.log().debug(std::string("window: ") + (type == T::PointerDown ? "press" : "release") + " at canvas " +
                       formatNumber(c.x) + "," + formatNumber(c.y) + (hit ? " on " + hit->name() : std::string()));
}

namespace {

constexpr double kStepTime = 1.0 / 60;  // the world steps at 60 Hz of game time, drawn or not
constexpr int kScreenshotSettle = 30;   // world steps after a scene change before its picture is taken

}  // namespace

Frontend::Frontend(const Options& opts, SDL_Window* window, SDL_Renderer* renderer, eng::Platform& platform,
                   Device device)
    : opts_(opts), window_(window), renderer_(renderer), session_(opts), platform_(platform), device_(device) {
  // The software renderer made for the window itself (no framebuffer acceleration) draws on the window's
  // surface, which keeps its pixels between frames.
  SDL_RendererInfo info{};
  const char* accel = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  directToWindow_ = window_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                    SDL_strcmp(info.name, "software") == 0 && accel && SDL_strcmp(accel, "0") == 0;
#ifdef __EMSCRIPTEN__
  directToWindow_ = false;
#endif
}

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

void Frontend::resize() {
  const eng::Vec2 px = pixels();
  if (eng::UiSystem* ui = eng::uiOf(session_.world())) ui->setScreen({px.x, px.y});
  redraw_ = true;
}

void Frontend::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  resize();
}

void Frontend::setBackground(bool on) {
  if (background_ == on) return;
  background_ = on;
  session_.world().queueInput({on ? eng::InputEvent::Type::Background : eng::InputEvent::Type::Foreground});
}

void Frontend::handle(const SDL_Event& e) {
  using T = eng::InputEvent::Type;
  if (rested_) nextStep_ = std::min(nextStep_, now());  // anything that happens wakes a resting world
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: resize(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN: redraw_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (device_.focusIsBackground) setBackground(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (device_.focusIsBackground) setBackground(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED: setBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED: setBackground(false); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) {
        toggleFullScreen();
      } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        session_.world().queueInput({T::Back});
      } else if (const char k = keyLetter(e.key.keysym.sym)) {
        eng::InputEvent in{T::Key};
        in.key = k;
        session_.world().queueInput(in);
      }
      break;
    // The mouse, as one finger. Mouse events that a touch screen makes up are left to the finger events.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      mouseDown_ = true;
      SDL_CaptureMouse(SDL_TRUE);  // the release comes even outside the window
      queue(T::PointerDown, windowToScreen({float(e.button.x), float(e.button.y)}, points(), pixels()));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      queue(T::PointerMove, windowToScreen({float(e.motion.x), float(e.motion.y)}, points(), pixels()));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      queue(T::PointerUp, windowToScreen({float(e.button.x), float(e.button.y)}, points(), pixels()));
      break;
    // A touch screen: the first finger down is the pointer until it lifts.
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      queue(T::PointerDown, touchToScreen({e.tfinger.x, e.tfinger.y}, pixels()));
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      queue(T::PointerMove, touchToScreen({e.tfinger.x, e.tfinger.y}, pixels()));
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      queue(T::PointerUp, touchToScreen({e.tfinger.x, e.tfinger.y}, pixels()));
      break;
    default: break;
  }
}

void Frontend::screenshot() {
  const eng::Vec2 px = pixels();
  const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return;
  const std::filesystem::path file =
      opts_.screenshots / screenshotName(session_.world().sceneName(), session_.world().clock().frame);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
      IMG_SavePNG(shot, file.string().c_str()) == 0) {
    if (!opts_.quiet) std::cout << "doctor-game: saved " << file.string() << "\n";
  } else {
    std::cerr << "doctor-game: could not save " << file.string() << ": " << SDL_GetError() << "\n";
  }
  SDL_FreeSurface(shot);
}

void Frontend::openSound() {
  std::string why = "no sound support";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (auto mixer = SdlMixer::open(session_.world().clock(), session_.world().assetsDir() / "sounds",
                                    session_.log(), why)) {
      if (auto* audio = session_.world().system<eng::AudioSystem>()) audio->setMixer(std::move(mixer));
      why.clear();
    }
  } else {
    why = SDL_GetError();
  }
  if (!why.empty()) std::cout << "doctor-game: no sound device (" << why << "); playing on silently\n";
}

int Frontend::start() {
  session_.setPlatform(platform_);
  session_.log().setMemoryLimit(2000);  // a long session keeps only the recent lines in memory
  drawer_ = std::make_unique<Drawer>(renderer_, &session_.log());
  drawer_->pictures().setDraftScale(device_.draftScale);
  resize();
  if (!device_.soundAfterFirstFrame) openSound();

  std::vector<std::string> errors;
  if (!session_.start(errors)) {
    for (auto& e : errors) std::cerr << e << "\n";
    std::cerr << "the game cannot start on this data (" << errors.size() << " problem"
              << (errors.size() == 1 ? "" : "s") << ")\n";
    return 2;
  }
  if (!opts_.screenshots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(opts_.screenshots, ec);
  }
  begin_ = lastStep_ = now();
  nextStep_ = begin_;  // the first step (and frame) comes at once
  return 0;
}

// The idle benchmark reads a window left alone from the moment no full-screen ad is on screen (some
// time after the start, when the opening ad has had its chance), and wants to know of one that comes.
void Frontend::markAds() {
  if (!markAds_ || adMarked_) return;
  const bool up = session_.services().fullscreenUpNow() != nullptr;
  if (!restMarked_ && !up && now() - begin_ >= kMarkRestAfter) {
    std::cout << "no ad on screen" << std::endl;
    restMarked_ = true;
  } else if (restMarked_ && up) {
    std::cout << "ad on screen" << std::endl;
    adMarked_ = true;
  }
}

int Frontend::waitMs() const {
  const double left = nextStep_ - now();
  return left <= 0 ? 0 : static_cast<int>(std::ceil(std::min(left, 1e6) * 1000));
}

// After a step: when the world will not change by itself before the next 60 Hz step would come, the next
// step waits until it may (the next due routine, tick or delivery; an event wakes it sooner).
void Frontend::planRest(double t) {
  rested_ = false;
  if (!opts_.screenshots.empty() || redraw_) return;
  double rest = session_.restFor();
  // Only small things move (a pulsing hint, blinking eyes, hopping letters) and no finger is down: they
  // are drawn at a lower rate, which looks as smooth at their size and costs a third.
  const eng::UiSystem* ui = eng::uiOf(session_.world());
  if (rest < kCalmStep && calm_ && !(ui && ui->pointerState().down)) rest = kCalmStep;
  if (markAds_ && !restMarked_) rest = std::min(rest, begin_ + kMarkRestAfter - t);
  if (opts_.seconds) rest = std::min(rest, begin_ + *opts_.seconds - t);
  if (rest <= kStepTime) return;
  nextStep_ = t + rest;
  rested_ = true;
}

bool Frontend::step(bool stepNow) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (quit_) return false;
  const double t = now();
  if (t < nextStep_ && !redraw_ && !stepNow) return true;
  bool shoot = false;
  const bool stepping = t >= nextStep_ || stepNow;
  if (stepping) {
    double gap = t - lastStep_;
    // A world left alone on purpose catches up on the time it rested, in steps its clock takes (nothing
    // moved meanwhile); a step that came late for other reasons is cut short, as it always was.
    for (int i = 0; rested_ && gap > eng::Clock::kMaxStep && i < kMaxCatchUpSteps; ++i) {
      session_.frame(eng::Clock::kMaxStep);
      gap -= eng::Clock::kMaxStep;
    }
    session_.frame(std::min(gap, eng::Clock::kMaxStep));
    lastStep_ = t;
    nextStep_ += kStepTime;
    if (nextStep_ < t) nextStep_ = t + kStepTime;  // after a long frame, start counting afresh
    if (!opts_.screenshots.empty()) {
      if (session_.world().sceneName() != shownScene_) {
        shownScene_ = session_.world().sceneName();
        shotIn_ = kScreenshotSettle;
      }
      shoot = shotIn_ > 0 && --shotIn_ == 0;
    }
  }
  const eng::UiSystem* ui = eng::uiOf(session_.world());
  const std::uint64_t digest = drawer_->collect(session_.world(), ui ? ui->screen() : eng::Screen{});
  if (digest != shownDigest_ || redraw_ || shoot) {
    // Drawn on the window's own pixels (the software renderer): only the areas that changed are drawn
    // and shown again, the still rest of the picture stays as it was (a pulsing hint costs its own size).
    calm_ = false;
    if (directToWindow_ && presented_ && !redraw_ && !shoot && drawer_->changedAreas(areas_)) {
      long area = 0;
      for (const SDL_Rect& r : areas_) area += static_cast<long>(r.w) * r.h;
      const eng::Vec2 px = pixels();
      calm_ = static_cast<double>(area) < kCalmShare * static_cast<double>(px.x) * static_cast<double>(px.y);
      drawer_->renderAreas(areas_);
      SDL_RenderFlush(renderer_);
      SDL_UpdateWindowSurfaceRects(window_, areas_.data(), static_cast<int>(areas_.size()));
    } else {
      drawer_->render();
      if (shoot) screenshot();
      SDL_RenderPresent(renderer_);
    }
    shownDigest_ = digest;
    redraw_ = drawer_->pictures().drewDrafts();  // drawn again as the pictures sharpen
    // The start-up benchmark times the game up to this line.
    if (!presented_ && SDL_getenv("DG_MARK_FIRST_FRAME")) std::cout << "first frame presented" << std::endl;
    if (!presented_ && device_.soundAfterFirstFrame) openSound();
    presented_ = true;
  }
  markAds();
  if (opts_.seconds && now() - begin_ >= *opts_.seconds) quit_ = true;
  if (stepping) planRest(t);
  return !quit_;
}

}  // namespace app
