#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class World;
class Object;
class Component;
class Image;
}  // namespace eng

namespace game {

// Small steps that the game's components take on named scene objects. Every name is looked up at the
// moment of use with World::need, so a missing object is reported once (naming `asker`) and the step
// goes on with an inert stand-in. Objects without the part a step touches (no image, no tween, no
// particle effect) are left as they are.

// The two tags that gate the tools: a tool tagged kNotMove cannot be dragged.
inline constexpr std::string_view kNotMove = "NotMove";
inline constexpr std::string_view kUntagged = "Untagged";

// The object's image, or nullptr.
eng::Image* imageOf(const eng::Object& o);
// Whether the object has an image and it is enabled.
bool imageIsOn(const eng::Object& o);

// Image on / off: enables or disables the object's image; the object itself stays active.
void setImage(eng::Object& o, bool on);
inline void imageOn(eng::Object& o) { setImage(o, true); }
inline void imageOff(eng::Object& o) { setImage(o, false); }
void setImage(eng::World& w, std::string_view name, bool on, const eng::Component* asker = nullptr);
inline void imageOn(eng::World& w, std::string_view name, const eng::Component* asker = nullptr) {
  setImage(w, name, true, asker);
}
inline void imageOff(eng::World& w, std::string_view name, const eng::Component* asker = nullptr) {
  setImage(w, name, false, asker);
}

// Sets the tag of the named object ("NotMove" locks a tool, "Untagged" makes it usable).
void setTag(eng::World& w, std::string_view name, std::string_view tag, const eng::Component* asker = nullptr);

// Anchored position (canvas units, relative to the anchor in the parent); z is kept.
void anchored(eng::Object& o, eng::Vec2 pos);
void anchored(eng::World& w, std::string_view name, eng::Vec2 pos, const eng::Component* asker = nullptr);
// Local position.
void setLocal(eng::World& w, std::string_view name, eng::Vec3 pos, const eng::Component* asker = nullptr);

// Sets the from and to of the object's own position tween, if it has one.
void setPositionTweenPath(eng::Object& o, eng::Vec3 from, eng::Vec3 to);

// Places a hint: hint image off, its local position := `local`, its position tween from `from` to `to`,
// hint image on.
void placeHint(eng::Object& hint, eng::Vec3 local, eng::Vec3 from, eng::Vec3 to);
void placeHint(eng::World& w, std::string_view name, eng::Vec3 local, eng::Vec3 from, eng::Vec3 to,
               const eng::Component* asker = nullptr);

// A place a scene sets in a component's field, [x, y] or [x, y, z] (z 0 when left out), or nothing
// when it sets none.
std::optional<eng::Vec3> fieldPlace(const std::vector<float>& v);
// placeHint with the three places a scene sets (`at`, `from`, `to`); nothing happens when it sets none.
void placeSceneHint(eng::World& w, std::string_view name, const std::vector<float>& at,
                    const std::vector<float>& from, const std::vector<float>& to, const eng::Component* asker = nullptr);

// A sprite path of a fixed part, a number and an optional end ("5- Gameplay 2/character_2/left/" 3),
// made without reaching the heap, for the frames of an animation.
class NumberedPath {
 public:
  NumberedPath(std::string_view prefix, int n, std::string_view suffix = {});
  std::string_view view() const { return {text_, size_}; }
  operator std::string_view() const { return view(); }

 private:
  char text_[160];
  std::size_t size_ = 0;
};

// Star particles: plays the particle effect of "StarParticles", first moved to an anchored position
// when one is given.
void playStars(eng::World& w, const eng::Component* asker = nullptr);
void playStars(eng::World& w, eng::Vec2 anchoredPos, const eng::Component* asker = nullptr);

}  // namespace game
