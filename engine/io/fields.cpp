#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component_info.h"
#include "engine/core/world.h"
#include "engine/io/field_context.h"
#include "engine/io/input_file.h"

namespace eng {

std::string jsonTypeName(const nlohmann::json& j) {
  if (j.is_number_integer() || j.is_number_unsigned()) return "an integer";
  if (j.is_number_float()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_boolean()) return "a boolean";
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  return "null";
}

void FieldContext::error(std::string_view message) {
  // A message quotes values and keys of the file: keep a line short whatever the file holds.
  errors_.push_back(excerpt(file_, kMaxNameInMessage) + ": " + excerpt(path(), 200) + ": " + excerpt(message, 300));
}

std::string FieldContext::path() const {
  std::string p;
  for (auto& s : segments_) p += "/" + s;
  return p.empty() ? "/" : p;
}

Object* FieldContext::resolve(std::string_view name) {
  Object* o = world_.find(name);
  if (!o) error("no object named '" + std::string(name) + "' in the scene");
  return o;
}

namespace field {
namespace {
bool number(const nlohmann::json& j, FieldContext& ctx, double& out) {
  if (!j.is_number()) {
    ctx.error("expected a number, found " + jsonTypeName(j));
    return false;
  }
  out = j.get<double>();
  return true;
}
template <class T, class F>
void list(std::vector<T>& out, const nlohmann::json& j, FieldContext& ctx, F each) {
  if (!j.is_array()) {
    ctx.error("expected a list, found " + jsonTypeName(j));
    return;
  }
  out.clear();
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldContext::Scope s(ctx, i);
    T v{};
    each(v, j[i]);
    out.push_back(std::move(v));
  }
}
}  // namespace

void set(int& out, const nlohmann::json& j, FieldContext& ctx) {
  double d;
  if (!number(j, ctx, d)) return;
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
    ctx.error("expected a whole number, found " + excerptJson(j));
    return;
  }
  out = static_cast<int>(d);
}

// A number that a 32-bit float holds. Beyond the float range the conversion means nothing (it comes
// out infinite), and an infinite position or size breaks every sum it goes into.
bool floatNumber(const nlohmann::json& j, FieldContext& ctx, float& out) {
  double d;
  if (!number(j, ctx, d)) return false;
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    ctx.error("the number " + excerptJson(j) + " is too large (at most 3.4e38 either way)");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

void set(float& out, const nlohmann::json& j, FieldContext& ctx) {
  float f;
  if (floatNumber(j, ctx, f)) out = f;
}

void set(bool& out, const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_boolean()) return ctx.error("expected true or false, found " + jsonTypeName(j));
  out = j.get<bool>();
}

void set(std::string& out, const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_string()) return ctx.error("expected a string, found " + jsonTypeName(j));
  out = j.get<std::string>();
}

namespace {
bool vec(const nlohmann::json& j, FieldContext& ctx, std::size_t minN, std::size_t maxN, float* out) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN || !std::all_of(j.begin(), j.end(), [](auto& e) {
        return e.is_number();
      })) {
    ctx.error("expected a list of " + std::to_string(minN) + (maxN > minN ? " to " + std::to_string(maxN) : "") +
              " numbers, found " + excerptJson(j));
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldContext::Scope s(ctx, i);
    ok = floatNumber(j[i], ctx, out[i]) && ok;
  }
  return ok;
}
}  // namespace

void set(Vec2& out, const nlohmann::json& j, FieldContext& ctx) {
  float v[2] = {out.x, out.y};
  if (vec(j, ctx, 2, 2, v)) out = {v[0], v[1]};
}

void set(Vec3& out, const nlohmann::json& j, FieldContext& ctx) {
  float v[3] = {out.x, out.y, 0};
  if (vec(j, ctx, 2, 3, v)) out = {v[0], v[1], v[2]};
}

void set(Ref& out, const nlohmann::json& j, FieldContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  if (!j.is_string()) return ctx.error("expected an object name, found " + jsonTypeName(j));
  out = Ref(ctx.resolve(j.get<std::string>()));
}

void set(std::vector<std::string>& out, const nlohmann::json& j, FieldContext& ctx) {
  list(out, j, ctx, [&](std::string& v, const nlohmann::json& e) { set(v, e, ctx); });
}
void set(std::vector<float>& out, const nlohmann::json& j, FieldContext& ctx) {
  list(out, j, ctx, [&](float& v, const nlohmann::json& e) { set(v, e, ctx); });
}
void set(std::vector<int>& out, const nlohmann::json& j, FieldContext& ctx) {
  list(out, j, ctx, [&](int& v, const nlohmann::json& e) { set(v, e, ctx); });
}
void set(std::vector<Ref>& out, const nlohmann::json& j, FieldContext& ctx) {
  list(out, j, ctx, [&](Ref& v, const nlohmann::json& e) { set(v, e, ctx); });
}

// A binding: {"call": "Kind.Handler", "object": "Name", "arg": "Name"}, {"activate": "Name"},
// {"deactivate": "Name"}, {"routine": "Kind.Routine", "object": "Name", "arg": "Name"}.
// "object" defaults to the object that raises the event; "arg" to that object too.
void set(std::vector<Binding>& out, const nlohmann::json& j, FieldContext& ctx) {
  list(out, j, ctx, [&](Binding& b, const nlohmann::json& e) {
    if (!e.is_object()) return ctx.error("expected a binding object, found " + jsonTypeName(e));
    static const char* kKeys[] = {"call", "routine", "activate", "deactivate", "object", "arg"};
    for (auto& [k, v] : e.items()) {
      if (std::find(std::begin(kKeys), std::end(kKeys), k) == std::end(kKeys)) {
        FieldContext::Scope s(ctx, k);
        ctx.error("unknown key '" + k + "' in a binding (call, routine, activate, deactivate, object, arg)");
      }
    }
    const int actions = static_cast<int>(e.contains("call")) + static_cast<int>(e.contains("routine")) +
                        static_cast<int>(e.contains("activate")) + static_cast<int>(e.contains("deactivate"));
    if (actions != 1) return ctx.error("a binding needs exactly one of call, routine, activate, deactivate");
    auto str = [&](const char* key) -> std::string {
      FieldContext::Scope s(ctx, key);
      if (!e[key].is_string()) {
        ctx.error("expected a string, found " + jsonTypeName(e[key]));
        return {};
      }
      return e[key].get<std::string>();
    };
    if (e.contains("activate") || e.contains("deactivate")) {
      const bool on = e.contains("activate");
      b.kind = on ? Binding::Kind::Activate : Binding::Kind::Deactivate;
      std::string name = str(on ? "activate" : "deactivate");
      FieldContext::Scope s(ctx, on ? "activate" : "deactivate");
      if (!name.empty()) b.target = Ref(ctx.resolve(name));
      return;
    }
    const bool isCall = e.contains("call");
    b.kind = isCall ? Binding::Kind::Call : Binding::Kind::StartRoutine;
    const std::string spec = str(isCall ? "call" : "routine");
    const auto dot = spec.find('.');
    FieldContext::Scope s(ctx, isCall ? "call" : "routine");
    if (dot == std::string::npos) return ctx.error("expected 'Component.name', found '" + spec + "'");
    b.component = spec.substr(0, dot);
    b.name = spec.substr(dot + 1);
    const ComponentInfo* info = ctx.world().kind(b.component);
    if (!info) return ctx.error("unknown component '" + b.component + "'");
    bool takesObject = false;
    if (isCall) {
      const MethodEntry* m = info->method(b.name, kHandler);
      if (!m) return ctx.error(b.component + " has no handler named '" + b.name + "'");
      takesObject = m->takesObject;
    } else {
      const RoutineEntry* r = info->routine(b.name);
      if (!r) return ctx.error(b.component + " has no routine named '" + b.name + "'");
      takesObject = r->takesObject;
    }
    b.target = Ref(ctx.self());
    if (e.contains("object")) {
      FieldContext::Scope so(ctx, "object");
      if (!e["object"].is_string()) return ctx.error("expected an object name");
      b.target = Ref(ctx.resolve(e["object"].get<std::string>()));
    }
    if (b.target && !b.target->getByKind(b.component))
      ctx.error("'" + b.target->name() + "' has no " + b.component + " component");
    if (e.contains("arg")) {
      FieldContext::Scope sa(ctx, "arg");
      if (!takesObject) return ctx.error(b.component + "." + b.name + " takes no argument");
      if (!e["arg"].is_string()) return ctx.error("expected an object name");
      b.argIsEvent = false;
      b.hasArg = true;
      b.arg = Ref(ctx.resolve(e["arg"].get<std::string>()));
    }
  });
}

}  // namespace field
}  // namespace eng
