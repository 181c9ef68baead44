#include "game/common/scene_helpers.h"

#include "engine/audio/particles.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace game {

eng::Image* imageOf(const eng::Object& o) { return o.get<eng::Image>(); }

NumberedPath::NumberedPath(std::string_view prefix, int n, std::string_view suffix) {
  auto put = [&](std::string_view part) {
    const std::size_t k = std::min(part.size(), sizeof text_ - size_);
    if (k == 0) return;
    std::memcpy(text_ + size_, part.data(), k);
    size_ += k;
  };
  put(prefix);
  char number[16];
  const int k = std::snprintf(number, sizeof number, "%d", n);
  put({number, static_cast<std::size_t>(k > 0 ? k : 0)});
  put(suffix);
}

bool imageIsOn(const eng::Object& o) {
  const eng::Image* img = imageOf(o);
  return img && img->enabled();
}

void setImage(eng::Object& o, bool on) {
  if (eng::Image* img = imageOf(o)) img->setEnabled(on);
}

void setImage(eng::World& w, std::string_view name, bool on, const eng::Component* asker) {
  setImage(w.need(name, asker), on);
}

void setTag(eng::World& w, std::string_view name, std::string_view tag, const eng::Component* asker) {
  w.need(name, asker).setTag(tag);
}

void anchored(eng::Object& o, eng::Vec2 pos) { o.setAnchoredPosition(pos); }

void anchored(eng::World& w, std::string_view name, eng::Vec2 pos, const eng::Component* asker) {
  anchored(w.need(name, asker), pos);
}

void setLocal(eng::World& w, std::string_view name, eng::Vec3 pos, const eng::Component* asker) {
  w.need(name, asker).setLocalPosition(pos);
}

void setPositionTweenPath(eng::Object& o, eng::Vec3 from, eng::Vec3 to) {
  if (auto* tw = o.get<eng::TweenPosition>()) {
    tw->from = from;
    tw->to = to;
  }
}

void placeHint(eng::Object& hint, eng::Vec3 local, eng::Vec3 from, eng::Vec3 to) {
  imageOff(hint);
  hint.setLocalPosition(local);
  setPositionTweenPath(hint, from, to);
  imageOn(hint);
}

void placeHint(eng::World& w, std::string_view name, eng::Vec3 local, eng::Vec3 from, eng::Vec3 to,
               const eng::Component* asker) {
  placeHint(w.need(name, asker), local, from, to);
}

std::optional<eng::Vec3> fieldPlace(const std::vector<float>& v) {
  if (v.size() < 2) return std::nullopt;
  return eng::Vec3{v[0], v[1], v.size() > 2 ? v[2] : 0.f};
}

void placeSceneHint(eng::World& w, std::string_view name, const std::vector<float>& at,
                    const std::vector<float>& from, const std::vector<float>& to, const eng::Component* asker) {
  const auto local = fieldPlace(at), start = fieldPlace(from), end = fieldPlace(to);
  if (local && start && end) placeHint(w, name, *local, *start, *end, asker);
}

void playStars(eng::World& w, const eng::Component* asker) {
  if (auto* p = w.need("StarParticles", asker).get<eng::Particles>()) p->play();
}

void playStars(eng::World& w, eng::Vec2 anchoredPos, const eng::Component* asker) {
  eng::Object& stars = w.need("StarParticles", asker);
  anchored(stars, anchoredPos);
  if (auto* p = stars.get<eng::Particles>()) p->play();
}

}  // namespace game
