#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class AudioSource;
}

namespace game {

// Wordless guidance for a child who cannot read. When a treatment screen has waited for the child for
// `wait` seconds of game time (nothing pressed, no step moving on, nothing else to wait for), a ring pulses
// round the thing to take next and a hand glides from it to where it goes; again every `again` seconds
// until the child presses anything. A tool let go where it does nothing, and a tap that does nothing (on a
// tool, the patient, a hint: anything but a button) show the way at once; a tool let go where it does
// nothing also plays a soft sound (the audio source on this object).
//
// The guidance has objects of its own: the hand (`hand`, its fingertip at its place) and the ring
// (`halo`), both under this object and hidden while nothing is shown. The screen's own hints ("ToolHint",
// "pointHand", ...) are never touched.
//
// The way through the screen is `steps`, in order; each is one line of words:
//   KIND THING [PLACE ...] [when FLAG] [unless FLAG]
// KIND is what the child does with THING: "drag" it onto the first PLACE that is up (shown, and its trigger
// area on, when it has one), "rub" it there, "tap" it, "cut" with it (draw it down), "push" it (slide it
// up). The next step is the first whose THING a finger can take now: it is shown, its image on, a press at
// its centre lands on it, it is not locked ("NotMove"; cut and push steps work locked things) and, for a
// button, it takes clicks; the treatment flags named after "when" are set and those after "unless" clear.
// A drag or rub step waits until one of its places is up. With no next step nothing is shown.
class Guide : public eng::Component {
  DG_COMPONENT(Guide)
 public:
  std::vector<std::string> steps;
  eng::Ref hand, halo;
  float wait = 4;
  float again = 3;

  // The way is read and the objects it names found when the screen wakes, with the scene's load.
  void awake() override;
  void update() override;
  void onDisable() override;
  // guide (showing or waiting), guideShows (how many times it has come up), and the step it shows or
  // waits to show: guideKind, guideThing, guidePlace ("none" without one).
  void describe(Props& out) const override;

  // Shows the way now (what a tap that does nothing brings).
  void showNow();
  bool showing() const { return showing_; }

 private:
  enum class Kind : std::uint8_t { Drag, Rub, Tap, Cut, Push };
  struct Step {
    Kind kind = Kind::Drag;
    std::string thing;
    std::vector<std::string> places, when, unless;
    // The objects of those names, found when the screen starts: a name may stand for alternatives of
    // which the one shown counts (the leg's bones and the hand's).
    std::vector<eng::Ref> things;
    std::vector<std::vector<eng::Ref>> placeObjects;
    std::vector<const bool*> whenFlags, unlessFlags;
  };
  // The next step and where it leads, found anew every frame.
  struct Way {
    const Step* step = nullptr;
    eng::Object* thing = nullptr;
    eng::Object* place = nullptr;
  };

  // Reads one line of `steps`; false when it is not of the form above.
  static bool parse(const std::string& line, Step& out);
  static eng::ComponentInfo declare();
  Way next() const;
  bool reachable(const eng::Object& o) const;
  void hide();
  void animate(const Way& way, float t);
  void watchPresses(const Way& way, std::uint64_t digest);

  std::vector<Step> plan_;
  std::uint64_t lastDigest_ = 0;
  const Step* lastStep_ = nullptr;
  eng::Ref lastPlace_;
  std::uint32_t pressesSeen_ = 0;
  // The screen as it was when the finger went down: a press after which it is the same did nothing.
  std::uint64_t pressDigest_ = 0;
  const Step* pressStep_ = nullptr;
  bool wasDown_ = false;
  double idle_ = 0;      // game seconds the screen has waited for the child
  double shownFor_ = 0;  // game seconds of the guidance on show, its cycles included
  bool showing_ = false;
  std::uint32_t shows_ = 0;
};

}  // namespace game
