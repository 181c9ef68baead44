#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace game {

// Where the screen's scene lays its tray tools. A tool let go off its target, or done with for now, goes
// back to the place its scene gave it, so the scene (its generator) is the one source of those places:
// TouchTools takes them when the screen wakes, before anything has moved, and a tool the record has not
// met (one added in play) when it is first taken. A tool whose position tween brings it in (the needle)
// is at home where the tween ends. The record is the session's (TrayHomes::of(world)); each screen's
// waking replaces the one before.
struct TrayHomes {
  static TrayHomes& of(eng::World& w);

  // A new screen: forgets the last screen's tools and takes the named ones as the scene has them now.
  void take(eng::World& w, std::span<const std::string_view> names);
  // Keeps the tool's present place as its home unless it has one already.
  void keep(eng::Object& tool);
  // The tool's place in the tray (its anchored place), or nothing for a tool the record has not met.
  std::optional<eng::Vec2> home(const eng::Object& tool) const;

  std::vector<std::pair<eng::Ref, eng::Vec2>> places;
};

// Puts the tool back on its home; a tool the record has not met stays where it is.
void backHome(eng::Object& tool);

}  // namespace game
