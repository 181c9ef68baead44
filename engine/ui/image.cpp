#include "engine/ui/image.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/io/field_context.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace eng {

const ComponentInfo& Image::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<Image>("Image").field("raycast", &Image::raycast_).builtIn("image").build();
    i.fields["sprite"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      std::string path;
      const std::size_t before = ctx.errorCount();
      field::set(path, j, ctx);
      if (ctx.errorCount() == before) static_cast<Image&>(c).setSprite(path);
    };
    // Fields are read in name order: a four-part "color" wins over "alpha".
    i.fields["alpha"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      ui_fields::readUnit(static_cast<Image&>(c).color_.a, j, ctx);
    };
    i.fields["color"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      ui_fields::readColor(static_cast<Image&>(c).color_, j, ctx);
    };
    i.fields["fill"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      ui_fields::readUnit(static_cast<Image&>(c).fill_, j, ctx);
    };
    ui_fields::addOnField(i);
    return i;
  }();
  return info;
}

float Image::unit(float v) { return v >= 0 ? std::min(v, 1.f) : 0.f; }  // NaN gives 0

void Image::setSprite(std::string_view resourcePath) {
  sprite_.assign(resourcePath);  // in the room the last path left, mostly
  if (isActiveAndEnabled()) loadedSprite();
}

const Sprite* Image::loadedSprite() {
  if (sprite_.empty()) return nullptr;
  if (loaded_ && loaded_->path == sprite_) return loaded_;
  if (UiSystem* ui = world().system<UiSystem>()) {
    loaded_ = &ui->sprites().get(sprite_);
    return loaded_;
  }
  return nullptr;  // no UI installed: nothing draws it
}

void Image::onEnable() { loadedSprite(); }

void Image::setAlpha(float a) {
  stopFade();
  color_.a = unit(a);
}

void Image::setColor(Color c) {
  stopFade();
  color_ = {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

void Image::setFill(float f) { fill_ = unit(f); }

void Image::fadeAlpha(float target, float duration, bool ignoreTimeScale) {
  target = unit(target);
  UiSystem* ui = world().system<UiSystem>();
  if (!(duration > 0) || !ui || destroyed()) {
    setAlpha(target);
    return;
  }
  const Clock& clock = world().clock();
  fadeFrom_ = color_.a;
  fadeTo_ = target;
  fadeDuration_ = duration;
  fadeRealTime_ = ignoreTimeScale;
  fadeStart_ = ignoreTimeScale ? clock.realTime : clock.gameTime;
  if (!fading_) ui->addFade(*this);
  fading_ = true;
}

bool Image::stepFade() {
  if (!fading_ || destroyed()) {
    fading_ = false;
    return false;
  }
  const Clock& clock = world().clock();
  const double now = fadeRealTime_ ? clock.realTime : clock.gameTime;
  const double t = (now - fadeStart_) / static_cast<double>(fadeDuration_);
  if (t >= 1 - kTimeEpsilon) {
    color_.a = fadeTo_;
    fading_ = false;
    return false;
  }
  color_.a = lerp(fadeFrom_, fadeTo_, static_cast<float>(std::max(t, 0.0)));
  return true;
}

void Image::stopFade() {
  if (!fading_) return;
  fading_ = false;
  if (UiSystem* ui = world().system<UiSystem>()) ui->removeFade(*this);
}

void Image::onDestroy() { stopFade(); }

void Image::describe(Props& out) const {
  out.emplace_back("image", enabled() ? "on" : "off");
  out.emplace_back("sprite", sprite_.empty() ? "none" : sprite_);
  out.emplace_back("alpha", describeNumber(color_.a));
  out.emplace_back("fill", describeNumber(fill_));
}

}  // namespace eng
