#pragma once
// How each treatment screen is played, written once: per screen the ordered steps a child's finger takes
// through it. The autoplay (app/autoplay.cpp) runs them; the end-to-end tests (tests/e2e/screen_fixture.h)
// run them too, step by step or up to a step, and take from them which tool goes where and what shows that
// a step is done. The scenes' own `Guide` steps say the same way in fewer words, for the on-screen hint;
// these add what a player has to wait for between the steps.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/state/static_variables.h"

namespace eng {
class World;
}

namespace app {

class Session;

// An object's name, or two: the first for the leg ailment, the second for the hand (written "legColl/HandCollider").
struct Name {
  std::string leg, hand;
  Name() = default;
  Name(const char* text);  // NOLINT: the table writes names as plain strings
  // The name for the session's ailment.
  const std::string& in(eng::World& w) const;
  bool empty() const { return leg.empty(); }
  std::string text() const { return hand == leg ? leg : leg + "/" + hand; }
};

// Something a player sees, written as words: CHECK [or CHECK ...], each CHECK being TEST [and TEST ...],
// each TEST "[not] WORD NAME [NUMBER]":
//   flag F        the treatment flag F is set
//   shown X       X is shown (active in the hierarchy)
//   image X       X is shown with its picture on
//   free X        X is not locked (tagged "Untagged")
//   locked X      X is locked ("NotMove")
//   settled X     X is shown and its position tween, if any, has come to rest
//   turned X A    X is shown turned to A degrees (within half a degree)
//   above X Y     X is shown with its anchored place higher than Y
//   pressable X   X is shown at its full size and a finger at its centre lands on it
// An empty condition never holds. A condition that does not read is a mistake in the table (it throws).
class Condition {
 public:
  Condition() = default;
  Condition(const char* text);  // NOLINT: the table writes conditions as plain strings
  bool holds(Session& s) const;
  bool empty() const { return any_.empty(); }
  const std::string& text() const { return text_; }

 private:
  enum class Word { Flag, Shown, Image, Free, Locked, Settled, Turned, Above, Pressable };
  struct Test {
    Word word = Word::Shown;
    bool negated = false;
    Name name;
    float number = 0;
    game::StaticVariables::Flag flag = nullptr;
  };
  bool holds(const Test& t, Session& s) const;
  std::string text_;
  std::vector<std::vector<Test>> any_;  // any of these, each all of its tests
};

// What the finger does in a step (the words of the scenes' guide steps where they are the same).
enum class Act {
  Wait,  // nothing: wait until `until`
  Tap,   // press and let go on `thing` (unless `skip` holds), then wait until `until`
  Drag,  // take `thing`, glide it onto `place` in 12 frames, let go once `until` holds (or 5 frames later)
  Rub,   // take `thing`, glide it onto `place` in `glide` frames, then back and forth by `by` (3 frames each
         // way) up to `strokes` times until `until`
  Cut,   // take `thing`, glide it onto `place` unless `laid` holds and wait for `laid`, then draw it by `by`
         // a frame at a time up to `strokes` times until `until`
  Push,  // take `thing` and draw it by `by` a frame at a time up to `strokes` times until `until`
};

struct PlayStep {
  Act act = Act::Wait;
  Name thing, place;
  Condition until;
  std::string what;  // what is waited for, as the "stuck:" line says it
  double timeout = 30;
  // Tap: no press while this holds (a press made before an ad interrupted the step).
  Condition skip;
  // Tap: waited for first, again after every ad; and the tap counts only when no ad came up during it.
  Condition ready;
  std::string readyWhat;
  // Cut: the tool lies on its place.
  Condition laid;
  std::string laidWhat;
  int glide = 12, strokes = 0;  // Rub, Cut: frames of the glide onto `place`; Rub, Cut, Push: most strokes
  eng::Vec2 by{};
  // The step's name in "step NAME done" once it has happened; empty for a step without a line of its own.
  std::string report;

  // How a test names the step: its report, else "KIND THING [PLACE]" (a wait: "wait " and its condition).
  std::string line() const;
};

// One treatment screen: its scene, its steps, and the control that leaves it, pressed by the whole game's
// player once the steps are done.
struct ScreenPlay {
  std::string scene;
  std::vector<PlayStep> steps;
  std::string leave;
  // The index of the first step named `step` (see PlayStep::line) from `from` on, or -1.
  int find(const std::string& step, std::size_t from = 0) const;
};

// The treatment screens in the order the game plays them.
const std::vector<ScreenPlay>& treatmentScreens();
// The screen of that scene, or null.
const ScreenPlay* screenPlay(const std::string& scene);

}  // namespace app
