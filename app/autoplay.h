#pragma once
#include <filesystem>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "app/play_steps.h"
#include "app/session.h"

namespace app {

// Plays a screen through pointer input only, as a child would: it reads the scene to see where things
// are and waits for the hints. The treatment screens' steps are the table of app/play_steps.h. Prints "step NAME done" per finished step, then
// "completed scene=NAME seconds=S"; a step that does not happen within 30 simulated seconds prints
// "stuck: ..." and fails.
class Autoplayer {
 public:
  Autoplayer(Session& s, std::ostream& out) : s_(s), out_(out) {}
  // Called every frame (closes full-screen ads when their close control shows).
  void setEveryFrame(std::function<void(Session&)> fn) { everyFrame_ = std::move(fn); }
  // Called after every finished step with its name (the pictures of --shots).
  void setAfterStep(std::function<void(Session&, const std::string&)> fn) { afterStep_ = std::move(fn); }
  // One treatment screen, from its start to its next (or game-complete) control being shown; then
  // "completed scene=NAME seconds=S".
  bool playScene(const std::string& scene);
  // The whole game from its first frame (app/autoplay_game.cpp): the consent dialog answered with
  // `consent`, the menu, then `rounds` treatments from the selection screen, each ending back on it.
  // `patient` and `ailment` (0: any) choose what is treated; without a patient each round takes the next.
  // Prints "scene NAME" per scene reached, then "completed patient=P ailment=A rounds=N seconds=S".
  bool playGame(const std::string& consent, int patient, int ailment, int rounds);
  // The steps of a treatment screen from `from` up to, not including, `to` (all of them by default); true
  // once they are done (after the last: its next or game-complete control shows).
  bool playSteps(const ScreenPlay& screen, std::size_t from = 0, std::size_t to = SIZE_MAX);
  // One step: its gesture, made again while ads interrupt it; then its "step NAME done" line, if it has one.
  bool play(const PlayStep& step);
  const std::string& stuckOn() const { return stuck_; }

 private:
  bool waitUntil(const std::function<bool()>& done, const std::string& what, double timeout = 30);
  void frame();
  bool press(const std::string& name);
  void glideTo(eng::Vec2 canvas, int steps);
  void release();
  eng::Object* active(const std::string& name);
  eng::Vec2 centre(const std::string& name);
  bool dragOnto(const std::string& tool, const std::string& target, const std::function<bool()>& done,
                const std::string& what);
  // The rub, cut and push steps: the finger down on the tool, then its strokes until the step is done.
  bool stroke(const PlayStep& st, const std::string& tool, const std::string& place);
  // A full-screen ad covers the game: lift the finger, wait for its close control and tap it, as a child
  // would. True when an ad was dealt with (the step in progress must start again).
  bool dealWithAd();
  bool adUp();
  // Runs a step's gesture again while ads interrupt it; false when the step got stuck.
  bool attempt(const std::function<bool()>& gesture);
  void step(const std::string& name);
  // A picture without a step line (the end of a screen).
  void picture(const std::string& name);
  // Presses and releases on the object's centre (a click when it is a button on top there).
  bool tap(const std::string& name);
  bool waitForScene(const std::string& scene);
  bool answerConsent(const std::string& consent);
  bool playMenu();
  bool choosePatient(int patient, int ailment);
  bool browse(const std::string& arrow);

  Session& s_;
  std::ostream& out_;
  std::function<void(Session&)> everyFrame_;
  std::function<void(Session&, const std::string&)> afterStep_;
  std::string stuck_;
  bool interrupted_ = false;  // an ad came up during the gesture in progress
  double started_ = 0;
  bool reportScenes_ = false;  // whole game: "scene NAME" whenever another scene is on
  std::string lastScene_;
};

// Draws the session's frame into a PNG file; false with a message.
using ShotFn = bool (*)(Session& session, const std::string& file, std::string& error);
// The autoplay command; `shot` draws the pictures of opts.shots (may be null without them).
int runAutoplay(const Options& opts, ShotFn shot);
// What --shots does after every step: NNN-SCENE-STEP.png into `dir` (nothing when either is empty).
std::function<void(Session&, const std::string&)> picturesInto(const std::filesystem::path& dir, ShotFn shot);

}  // namespace app
