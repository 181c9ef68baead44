#pragma once
#include <functional>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/tween/easing.h"

namespace eng {

// What the tween components share: the timing, the play direction, the progress and the end callbacks.
// The tween system steps every enabled tween once per frame (Phase::Tweens); each concrete kind then
// writes its value (position, scale, rotation, alpha) to its object. An object may carry several tweens;
// "the position tween" of an object is obj.get<TweenPosition>(), the first of that kind.
//
// Settings (scene data fields of the same names, inside {"type": "TweenPosition", "fields": {...}}):
//   duration         seconds from one end to the other (default 1); 0 jumps to the end
//   delay            seconds to wait each time the tween starts playing (default 0)
//   style            "once" (default), "loop" (starts again at its beginning), "pingPong" (turns at its ends)
//   easing           an easing name (see easing.h; default "linear")
//   ignoreTimeScale  true (default): counts real time, so it runs while the game is frozen; false: game time
//   onFinished       bindings run when a once-tween arrives at its end
//   atEnd            true: the tween stands at its end in the data (an object that starts where its
//                    tween leads, such as a patient already on display, whose backward play takes it out)
// The component's enabled flag ("enabled" of the component entry) plays and stops it.
//
// Playing. The progress (factor) runs from 0 (the "from" value) to 1 (the "to" value) when playing forward
// and back from 1 to 0 when playing backward. Stopping keeps the factor: enabling the tween again goes on in
// its current direction from where it stands. A tween starts playing at the first tween step after it was
// enabled (added, enabled, or played): that step starts its delay; once the delay has run out the value is
// written every step and time counts from there, so a 0.2 s tween enabled during frame N arrives 0.2 s later.
// Nothing is written while the delay runs. playForward() and playReverse() only set the direction of a
// tween that is already playing (its delay is not started again).
//
// Finishing. A once-tween that arrives at its end writes the end value, disables itself and then runs its
// callbacks: first those added by code, in the order added, then the scene bindings. Callbacks stay
// registered for later finishes; each addOnFinished adds one more call. A once-tween enabled or played
// while it already stands at the end of its direction plays nothing: it writes that end value, disables
// itself and runs no callbacks (there was no play to finish). To play it again, reverse it (it runs back to
// its start) or resetToBeginning() and enable it. Loop and ping-pong tweens never finish.
//
// Destroying the component (world.destroy) stops it at once; disabling it or deactivating its object stops
// it until it is enabled again.
class TweenBase : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;
  float delay = 0;
  Style style = Style::Once;
  Ease easing = Ease::Linear;
  bool ignoreTimeScale = true;
  std::vector<Binding> onFinished;

  // Sets the direction and enables the tween.
  void playForward() { play(true); }
  void playReverse() { play(false); }
  void play(bool forward);
  // Puts the factor back at the start of the current direction (0 forward, 1 backward), writes that value
  // now, and makes the delay count again from the next tween step. Leaves the enabled flag as it is.
  void resetToBeginning();
  // Puts the progress at `factor` (0..1) without writing a value or playing.
  void standAt(float factor);

  void addOnFinished(std::function<void()> fn);
  void clearOnFinished();

  // Progress from 0 (from) to 1 (to), before easing.
  float factor() const { return static_cast<float>(factor_); }
  bool playingForward() const { return dir_ > 0; }
  // Enabled but not yet moving: waiting for its first tween step or for its delay to run out.
  bool waiting() const { return enabled() && (starting_ || delayLeft_ > 0); }

  void onEnable() override;
  void onDisable() override;

  // One tween step at the world's current frame time (the tween system calls it).
  void step();

 protected:
  // Writes the value at eased progress t (exactly 0 at from, exactly 1 at to).
  virtual void apply(float t) = 0;
  // For describe(): "on"/"off" under `key`, from the first tween of this kind on the object only.
  void describeAs(const char* key, bool first, Props& out) const;

 private:
  void advance(double seconds);
  void write() { apply(ease(easing, static_cast<float>(factor_))); }
  void finish();

  double factor_ = 0;
  int dir_ = 1;
  bool starting_ = true;
  double delayLeft_ = 0;
  bool firing_ = false;
  bool clearAsked_ = false;
  std::vector<std::function<void()>> callbacks_;
};

// Moves its object between two positions: local positions, or world positions when `worldSpace`.
// Scene data: "from", "to" ([x, y] or [x, y, z]), "worldSpace", plus the shared settings.
class TweenPosition : public TweenBase {
  DG_COMPONENT(TweenPosition)
 public:
  Vec3 from{}, to{};
  bool worldSpace = false;
  void describe(Props& out) const override;

 protected:
  void apply(float t) override;
};

// Scales its object between two local scales. Scene data: "from", "to", plus the shared settings.
class TweenScale : public TweenBase {
  DG_COMPONENT(TweenScale)
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  void describe(Props& out) const override;

 protected:
  void apply(float t) override;
};

// Turns its object between two local Euler rotations in degrees (the game turns about z); the angles are
// blended as numbers, so 0 to 360 is a whole turn. Scene data: "from", "to", plus the shared settings.
class TweenRotation : public TweenBase {
  DG_COMPONENT(TweenRotation)
 public:
  Vec3 from{}, to{};
  void describe(Props& out) const override;

 protected:
  void apply(float t) override;
};

// Fades the alpha of its object's image (eng::Image) between two values; an object without an image is
// left alone. Scene data: "from", "to" (numbers), plus the shared settings.
class TweenAlpha : public TweenBase {
  DG_COMPONENT(TweenAlpha)
 public:
  float from = 1, to = 1;
  void describe(Props& out) const override;

 protected:
  void apply(float t) override;
};

// Registers the four tween kinds and installs the tween system (once).
void installTweens(World& world);

}  // namespace eng
