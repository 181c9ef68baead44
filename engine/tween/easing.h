#pragma once
#include <optional>
#include <string_view>

namespace eng {

// How a tween's progress (0 at its start, 1 at its end) maps to the share of the way travelled.
//   Linear     the same speed all the way
//   EaseIn     sine ease-in: starts slowly, 1 - cos(t * pi / 2)
//   EaseOut    sine ease-out: arrives slowly, sin(t * pi / 2)
//   EaseInOut  sine ease-in-out: slow at both ends, (1 - cos(t * pi)) / 2
//   BounceIn   the mirror of BounceOut: small hops that grow, then the jump to the end
//   BounceOut  falls to the end and bounces three times, each hop smaller
//   ExpoOut    exponential ease-out: most of the way at once, then creeping in, 1 - 2^(-10 t)
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1.
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut, ExpoOut };

float ease(Ease e, float t);

// Scene data names: "linear", "easeIn", "easeOut", "easeInOut", "bounceIn", "bounceOut", "expoOut".
std::optional<Ease> easeByName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace eng
