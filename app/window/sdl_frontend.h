#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/window/sdl_draw.h"
#include "engine/platform/platform.h"

namespace app {

// The game in an SDL window, one step at a time: the desktop's loop (app/window/sdl_window.cpp) and the
// browser's frame callback (app/web/web_main.cpp) both call step(). Input comes from the mouse, a touch
// screen and the keyboard; the world steps at 60 Hz of game time and is drawn when what it shows changes.
class Frontend {
 public:
  // What differs between the devices that run the frame step.
  struct Device {
    // Losing the keyboard focus sends the game to the background (a desktop window); a browser page
    // goes there when its tab is hidden instead.
    bool focusIsBackground = true;
    // Pictures new to the screen are drawn first from a raster at this fraction of their size and
    // sharpened over the next frames (a slow device's first frame comes sooner); 0: at once at full size.
    float draftScale = 0;
    // The sound device is opened once the first frame is shown rather than before it (a browser's sound
    // starts with the first touch anyway, and opening it slows the first frame); none of the first
    // screen's sounds before that is heard.
    bool soundAfterFirstFrame = false;
  };

  // `platform` is the device's side (web pages, quitting, the screen); its quit() should call quit().
  Frontend(const Options& opts, SDL_Window* window, SDL_Renderer* renderer, eng::Platform& platform,
           Device device);

  // Starts the game; the exit code when it cannot start.
  int start();
  // One pass of the window's work: the pending events, a step of the world when one is due (or at once
  // with `stepNow`), and a frame drawn and presented when what it shows has changed (or the window needs
  // it). False once the game is over.
  bool step(bool stepNow = false);
  void handle(const SDL_Event& e);
  // Milliseconds until the next world step is due (long when the world rests: an event cuts it short).
  int waitMs() const;

  void quit() { quit_ = true; }
  void setBackground(bool on);
  Session& session() { return session_; }

 private:
  void queue(eng::InputEvent::Type type, eng::Vec2 screen);
  void resize();
  void toggleFullScreen();
  void openSound();
  eng::Vec2 points() const;
  eng::Vec2 pixels() const;
  void screenshot();
  double now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / ticks_; }
  void markAds();
  void planRest(double t);

  const Options& opts_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Session session_;
  eng::Platform& platform_;
  Device device_;
  std::unique_ptr<Drawer> drawer_;
  bool quit_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;

  double ticks_ = static_cast<double>(SDL_GetPerformanceFrequency());
  double begin_ = 0, lastStep_ = 0, nextStep_ = 0;
  bool redraw_ = true;  // draw the next frame whatever the digest says
  bool rested_ = false;  // the next step was put off: nothing would change before it
  bool directToWindow_ = false;  // the renderer draws on the window's own surface
  bool calm_ = false;  // the frame just drawn changed only a small part of the window
  static constexpr double kCalmShare = 0.1;  // of the window's pixels
  static constexpr double kCalmStep = 1.0 / 20;
  std::vector<SDL_Rect> areas_;  // where the frame being drawn changed
  static constexpr int kMaxCatchUpSteps = 6000;  // ten minutes of 0.1 s steps
  bool presented_ = false;
  std::uint64_t shownDigest_ = 0;
  std::string shownScene_;
  int shotIn_ = 0;
  // The benchmarks' marks (DG_MARK_FIRST_FRAME): when no full-screen ad is up, then when one comes.
  static constexpr double kMarkRestAfter = 4;
  bool markAds_ = SDL_getenv("DG_MARK_FIRST_FRAME") != nullptr;
  bool restMarked_ = false, adMarked_ = false;
};

}  // namespace app
