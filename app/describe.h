#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace app {

using Props = std::vector<std::pair<std::string, std::string>>;

// What `print NAME` shows of an object: active (its own flag), shown (active in the hierarchy), tag,
// pos (local), anchored, world, rot (z), scale, then what its parts add (image, sprite, alpha, fill,
// text, trigger, interactable, tweens ...), then centre (of its rectangle, canvas units: where `down X Y`
// aims) and hit (the size of the area that takes a press, canvas units; none when it takes none).
Props describeObject(const eng::Object& o);
// "head key=value ...": one line, names and values with control bytes escaped and cut to a bound.
inline constexpr std::size_t kMaxPrintedName = 200, kMaxPrintedValue = 1000;
std::string formatProps(const std::string& head, const Props& props);
const std::string* findProp(const Props& props, const std::string& key);

// The centre of an object's rectangle in canvas units.
eng::Vec2 centreOf(const eng::Object& o);

}  // namespace app
