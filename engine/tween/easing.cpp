#include "engine/tween/easing.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kHalfPi = 1.57079632679489661923f;

float bounceOut(float t) {
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return k * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

struct Named {
  std::string_view name;
  Ease ease;
};
constexpr Named kNames[] = {
    {"linear", Ease::Linear},       {"easeIn", Ease::EaseIn},       {"easeOut", Ease::EaseOut},
    {"easeInOut", Ease::EaseInOut}, {"bounceIn", Ease::BounceIn},   {"bounceOut", Ease::BounceOut},
    {"expoOut", Ease::ExpoOut},
};

}  // namespace

float ease(Ease e, float t) {
  if (!(t > 0.f)) return 0.f;  // also NaN
  if (t >= 1.f) return 1.f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::EaseIn: return 1.f - std::cos(t * kHalfPi);
    case Ease::EaseOut: return std::sin(t * kHalfPi);
    case Ease::EaseInOut: return 0.5f * (1.f - std::cos(t * 2.f * kHalfPi));
    case Ease::BounceIn: return 1.f - bounceOut(1.f - t);
    case Ease::BounceOut: return bounceOut(t);
    case Ease::ExpoOut: return 1.f - std::exp2(-10.f * t);
  }
  return t;
}

std::optional<Ease> easeByName(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.ease;
  return std::nullopt;
}

std::string_view easeName(Ease e) {
  for (const Named& n : kNames)
    if (n.ease == e) return n.name;
  return "linear";
}

}  // namespace eng
