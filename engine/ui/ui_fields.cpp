#include "engine/ui/ui_fields.h"

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/io/field_context.h"
#include "engine/io/input_file.h"

namespace eng::ui_fields {

void addOnField(ComponentInfo& info) {
  info.fields["on"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
    bool on = true;
    const std::size_t before = ctx.errorCount();
    field::set(on, j, ctx);
    if (ctx.errorCount() == before) c.setEnabled(on);
  };
}

bool readUnit(float& out, const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_number()) {
    ctx.error("expected a number, found " + jsonTypeName(j));
    return false;
  }
  const double v = j.get<double>();
  if (!(v >= 0 && v <= 1)) {
    ctx.error("expected a number from 0 to 1, found " + excerptJson(j));
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool readColor(Color& out, const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
    ctx.error("expected a colour [r, g, b] or [r, g, b, a], found " + jsonTypeName(j));
    return false;
  }
  float parts[4] = {out.r, out.g, out.b, out.a};
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldContext::Scope s(ctx, i);
    if (!readUnit(parts[i], j[i], ctx)) return false;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace eng::ui_fields
