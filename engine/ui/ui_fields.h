#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component_info.h"
#include "engine/ui/color.h"

namespace eng {

class FieldContext;

namespace ui_fields {

// Adds the field "on" (bool): sets the component's enabled flag. Scene data that writes a part under its
// alias ("image": {...}) has no "enabled" key, so this is how it switches the part off.
void addOnField(ComponentInfo& info);

// A colour from [r, g, b] or [r, g, b, a], each 0..1; with three parts the alpha is kept.
bool readColor(Color& out, const nlohmann::json& j, FieldContext& ctx);
// A number in 0..1 (alpha, fill amount).
bool readUnit(float& out, const nlohmann::json& j, FieldContext& ctx);

}  // namespace ui_fields
}  // namespace eng
