#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"

namespace app {

// A seeded random-input player for one screen: mostly touches (presses and releases, drags through
// the screen, taps on the objects that are up), now and then the back key or a trip to the background
// and back, waits and closed ads. After every event it checks that the game is sound:
//   - time is not frozen (time scale 0) for long with no popup or dialog open;
//   - the treatment state is in range (patient 1-3, ailment 1-2, opacities 0-1, finite numbers);
//   - the stitches are done in order (a stitch only after the one before it).
// A crash or a sanitizer report stops the process, which is a failure too. A child who wanders to
// another screen is brought back to the starting one after a while; when the game quits (the exit
// popup's yes) it is started again on that screen, as a child would, in a fresh session.
class Monkey {
 public:
  // The screen is opts.scene, the seed opts.seed.
  Monkey(Options opts, std::ostream& out);
  // Starts the game on the screen; false with `errors` filled when it cannot start.
  bool start(std::vector<std::string>& errors);
  Session& session() { return *s_; }
  // Runs `events` events; false on the first problem, which is printed with the seed, the event's index
  // and the events before it.
  bool run(long events);

 private:
  void act();
  void frames(int n);
  std::string problem();
  eng::Object* randomObject();
  eng::Vec2 randomPoint();
  int uniform(int lo, int hi);
  bool chance(double p);
  void note(std::string what);

  bool restart();

  Options opts_;
  std::unique_ptr<Session> s_;
  std::uint64_t seed_;
  std::ostream& out_;
  std::uint64_t rng_;
  std::string home_;
  long event_ = 0;
  int restarts_ = 0;
  int frozenFrames_ = 0;
  long frozenSince_ = 0;
  int awayEvents_ = 0;
  std::string problem_;
  std::vector<std::string> trail_;  // the last few events, printed with a problem
  long gateAsked_ = 0, gateWrong_ = 0, gatePassed_ = 0;  // over every session of the run
  void countGate();
};

int runMonkey(const Options& opts, long events);

}  // namespace app
