#include "engine/ui/text.h"

#include <nlohmann/json.hpp>

#include "engine/io/field_context.h"
#include "engine/ui/ui_fields.h"

namespace eng {

const ComponentInfo& Text::typeInfo() {
  static const ComponentInfo info = [] {
    ComponentInfo i = Declare<Text>("Text").field("text", &Text::text_).builtIn("text").build();
    i.fields["color"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      ui_fields::readColor(static_cast<Text&>(c).color_, j, ctx);
    };
    i.fields["fontSize"] = [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      float s = 0;
      const std::size_t before = ctx.errorCount();
      field::set(s, j, ctx);
      if (ctx.errorCount() != before) return;
      if (!(s > 0)) return ctx.error("expected a font size above 0");
      static_cast<Text&>(c).fontSize_ = s;
    };
    ui_fields::addOnField(i);
    return i;
  }();
  return info;
}

void Text::describe(Props& out) const {
  out.emplace_back("text", text_);
  out.emplace_back("textOn", describeFlag(enabled()));
}

}  // namespace eng
