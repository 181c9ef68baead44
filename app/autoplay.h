#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "app/session.h"

namespace app {

// Plays a screen through pointer input only, as a child would: it reads the scene to see where things
// are and waits for the hints. Prints "step NAME done" per finished step, then
// "completed scene=NAME seconds=S"; a step that does not happen within 30 simulated seconds prints
// "stuck: ..." and fails.
class Autoplayer {
 public:
  Autoplayer(Session& s, std::ostream& out) : s_(s), out_(out) {}
  // Called every frame (closes full-screen ads when their close control shows).
  void setEveryFrame(std::function<void(Session&)> fn) { everyFrame_ = std::move(fn); }
  bool playGamePlay2();
  const std::string& stuckOn() const { return stuck_; }

 private:
  bool waitUntil(const std::function<bool()>& done, const std::string& what, double timeout = 30);
  void frame();
  bool press(const std::string& name);
  void glideTo(eng::Vec2 canvas, int steps);
  void release();
  eng::Object* active(const std::string& name);
  bool tagged(const std::string& name, const char* tag);
  bool imageOn(const std::string& name);
  eng::Vec2 centre(const std::string& name);
  bool dragOnto(const std::string& tool, const std::string& target, const std::function<bool()>& done,
                const std::string& what);
  // A full-screen ad covers the game: lift the finger, wait for its close control and tap it, as a child
  // would. True when an ad was dealt with (the step in progress must start again).
  bool dealWithAd();
  bool adUp();
  // Runs a step's gesture again while ads interrupt it; false when the step got stuck.
  bool attempt(const std::function<bool()>& gesture);
  void step(const std::string& name);

  Session& s_;
  std::ostream& out_;
  std::function<void(Session&)> everyFrame_;
  std::string stuck_;
  bool interrupted_ = false;  // an ad came up during the gesture in progress
  double started_ = 0;
};

int runAutoplay(const Options& opts);

}  // namespace app
