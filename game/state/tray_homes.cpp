#include "game/state/tray_homes.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/state/session_state.h"

namespace game {

TrayHomes& TrayHomes::of(eng::World& w) { return SessionState::of(w).trayHomes; }

namespace {

eng::Vec2 homeOf(const eng::Object& tool) {
  if (const auto* in = tool.get<eng::TweenPosition>()) return {in->to.x, in->to.y};
  return tool.anchoredPosition();
}

}  // namespace

void TrayHomes::take(eng::World& w, std::span<const std::string_view> names) {
  places.clear();
  places.reserve(names.size() + 2);
  for (std::string_view name : names)
    if (eng::Object* tool = w.find(name)) places.emplace_back(eng::Ref(*tool), homeOf(*tool));
}

void TrayHomes::keep(eng::Object& tool) {
  if (!home(tool)) places.emplace_back(eng::Ref(tool), tool.anchoredPosition());
}

std::optional<eng::Vec2> TrayHomes::home(const eng::Object& tool) const {
  for (const auto& [ref, at] : places)
    if (ref.get() == &tool) return at;
  return std::nullopt;
}

void backHome(eng::Object& tool) {
  if (const std::optional<eng::Vec2> at = TrayHomes::of(tool.world()).home(tool)) tool.setAnchoredPosition(*at);
}

}  // namespace game
