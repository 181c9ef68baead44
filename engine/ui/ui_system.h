#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/world.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite_cache.h"

namespace eng {

class Image;
class PointerEvents;

// The pointer as the game sees it: one finger (or the mouse), in screen pixels with y growing upwards.
struct Pointer {
  Vec2 position;       // where it is now, or was last seen
  Vec2 pressPosition;  // where it went down
  bool down = false;
  bool dragging = false;  // moved past the drag threshold with something to drag
  Ref pressed;      // while down: the object hit when it went down (empty: the press hit nothing)
  Ref dragTarget;   // the object that gets this press's drag events
  Ref clickTarget;  // the object whose button this press may click
  // The presses that have ended (released or cancelled), counted, and what the last of them was: whoever
  // watches the finger between frames sees every press, a quick tap that starts and ends in one frame too.
  std::uint32_t pressesEnded = 0;
  Ref lastPressed, lastDragTarget, lastClickTarget;
  bool lastWasDrag = false;
};

// The UI of a world: the screen the canvas is shown on, the sprites, running alpha fades, and the routing
// of pointer events to the objects under the pointer.
//
// Hit test: the object under a point is the topmost active object whose image is enabled, catches the
// pointer and whose press area (its rectangle, widened to its touch size; through its transform and its
// parents') holds the point. What is drawn last is on top: a child over its parent, later siblings over
// earlier ones, objects kept alive across scene loads over the scene's. A point off the screen hits nothing.
//
// Screen shape: every root whose rectangle fits the screen (RectFit::Screen) is kept at the visible
// canvas's size, when the screen changes, when a scene has been built and at the start of every frame.
//
// Routing of one press:
// - Down: the pointer-down bindings of the hit object run, or, if it has none, those of its nearest
//   ancestor that has some. The object that will get the drag (the hit object or its nearest ancestor
//   with drag bindings) and the button it may click (the nearest enabled button from the hit object up)
//   are chosen now.
// - Moves: once the pointer is at least the drag threshold away from where it went down, and there is
//   something to drag, begin-drag runs and then a drag for that move and for every later move, wherever the
//   pointer is. A press with nothing to drag never becomes a drag.
// - Up: end-drag after a drag; otherwise, if the button under the pointer now is the one chosen at the
//   press, a click (which the button ignores unless it is interactable and enabled).
// Every handler is given the object that holds its bindings. A handler may destroy, deactivate,
// reparent or retag anything: the press keeps weak handles, and an object that is gone or inactive, or
// whose bindings are disabled, gets no further events of the press.
class UiSystem : public System {
 public:
  static constexpr float kDefaultDragThreshold = 5.f;  // pixels

  explicit UiSystem(World& world);

  const Screen& screen() const { return screen_; }
  // The window front end sets the window's size in pixels; the headless screen is 1280 x 720 unless
  // the runner is given another.
  void setScreen(Screen s);
  // Sizes the screen-filling roots to the visible canvas (see above).
  void fitRoots();
  // A scene built: its roots fitted, and the sprites folder read (the first time), so that an image
  // turned on in play finds its picture known.
  void sceneBuilt() override;
  void beginFrame() override { fitRoots(); }
  SpriteCache& sprites() { return sprites_; }

  const Pointer& pointerState() const { return pointer_; }
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

  // The topmost object under a screen point that catches the pointer, or nullptr.
  Object* hitTest(Vec2 pixel) const;

  void pointer(const InputEvent& e) override;
  bool moving() const override { return !fades_.empty() || pointer_.down; }
  void run(Phase phase) override;
  // Going to the background lifts the finger where it is: a drag ends (end-drag runs), nothing is
  // clicked, and moves and the release of that finger do nothing until it is pressed again.
  void applicationPause(bool paused) override;
  // Lifts the finger where it is, as going to the background does.
  void liftPointer() {
    if (pointer_.down) cancelPress();
  }

  // Images with a running fade (Image registers and drops itself).
  void addFade(Image& image);
  void removeFade(Image& image);
  std::size_t fadeCount() const { return fades_.size(); }

 private:
  void press(Vec2 p);
  void move(Vec2 p);
  void release(Vec2 p);
  void cancelPress();
  void endPress();
  void send(const Ref& target, std::vector<Binding> PointerEvents::*list);

  World& world_;
  Screen screen_;
  SpriteCache sprites_;
  Pointer pointer_;
  float dragThreshold_ = kDefaultDragThreshold;
  std::vector<Image*> fades_;
};

// Registers the UI kinds (Image, Text, Button, PointerEvents) and installs the UI system; a second call
// does nothing.
void installUi(World& world);

// The world's UI system, or nullptr when installUi was not called.
UiSystem* uiOf(const World& world);
// The pointer's screen position (x, y) in pixels, y growing upwards (a finger moving down lowers y).
Vec2 pointerPosition(const World& world);
// A screen point (x, y) at depth z in front of the main camera, to world space: (x, y, 10) lands on the
// canvas plane.
Vec3 screenToWorld(const World& world, Vec3 pixelWithDepth);
Vec3 worldToScreen(const World& world, Vec3 worldPoint);

}  // namespace eng
