#pragma once
#include "engine/core/math.h"
#include "engine/tween/easing.h"

namespace eng {

class Object;

// Tweens started by code: move, scale or turn an object to a target value over a time, once.
//
// Each starts at the first tween step after the call. There it starts its delay; when the delay has run
// out it reads the object's current value as its start and from then on writes the eased value every step,
// ending exactly on the target after `time` seconds. A time of 0 sets the target when the delay is over.
// They count game time unless `ignoreTimeScale` is set, so at time scale 0 they stand still.
//
// One code tween per object and property (position, scale, rotation): a new one replaces the one that
// runs, even in its delay, and starts from wherever the object then is. The tween holds its object weakly
// and ends silently when the object is destroyed (with it, a scene load ends the tweens of that scene).
// Code tweens run whether their object is active or not.
struct TweenOptions {
  float delay = 0;
  bool local = false;            // moveTo and rotateTo: local position / local rotation instead of world
  bool ignoreTimeScale = false;  // true: counts real time
  Ease ease = Ease::ExpoOut;
};

// Moves the object's world position (local position with options.local) to `target`.
void moveTo(Object& o, Vec3 target, float time, const TweenOptions& options = {});
// Scales the object's local scale to `target`.
void scaleTo(Object& o, Vec3 target, float time, const TweenOptions& options = {});
// Turns the object about z to `zDegrees`: its world rotation by default, its local z with options.local.
// The angle runs from the current angle, read in [0, 360), to the target as given, without choosing the
// shorter way round: from 0 to 320 turns 320 degrees forward. It ends exactly on the target, which then
// reads normalised to [0, 360).
void rotateTo(Object& o, float zDegrees, float time, const TweenOptions& options = {});
// As rotateTo above for z; x and y are always local Euler angles, blended from their current values.
void rotateTo(Object& o, Vec3 eulerDegrees, float time, const TweenOptions& options = {});

// Whether the object has a code tween running (or waiting in its delay); ends them all without
// writing anything more.
bool hasCodeTween(const Object& o);
void stopCodeTweens(Object& o);

}  // namespace eng
