#include "engine/io/scene_loader.h"

#include <fstream>
#include <sstream>

#include "engine/core/component.h"
#include "engine/io/field_context.h"

namespace eng {

namespace {
bool readJson(const std::filesystem::path& file, nlohmann::json& out, std::vector<std::string>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back(file.string() + ": cannot read the file");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    out = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back(file.string() + ": not valid JSON: " + e.what());
    return false;
  }
  return true;
}
}  // namespace

SceneLoader::SceneLoader(std::filesystem::path assets, Log& log) : assets_(std::move(assets)), log_(log) {}

std::filesystem::path SceneLoader::sceneFile(const std::string& name) const {
  return assets_ / "scenes" / (name + ".json");
}

bool SceneLoader::loadBuildOrder(std::vector<std::string>& errors) {
  const auto file = assets_ / "scenes" / "build.json";
  nlohmann::json j;
  if (!readJson(file, j, errors)) return false;
  const std::size_t before = errors.size();
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j.size() != 1) {
    errors.push_back(file.string() + ": /: expected {\"scenes\": [names in build order]}");
    return false;
  }
  order_.clear();
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& e = j["scenes"][i];
    if (!e.is_string() || e.get<std::string>().empty()) {
      errors.push_back(file.string() + ": /scenes/" + std::to_string(i) + ": expected a scene name");
      continue;
    }
    const std::string name = e.get<std::string>();
    if (std::find(order_.begin(), order_.end(), name) != order_.end())
      errors.push_back(file.string() + ": /scenes/" + std::to_string(i) + ": '" + name + "' is listed twice");
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      errors.push_back(file.string() + ": /scenes/" + std::to_string(i) + ": '" + name + "' is not a plain name");
    order_.push_back(name);
  }
  return errors.size() == before;
}

bool SceneLoader::instantiate(World& world, const std::string& sceneName) {
  std::vector<std::string> errors;
  const bool ok = build(world, sceneName, errors);
  for (auto& e : errors) log_.error(e);
  return ok;
}

bool SceneLoader::build(World& world, const std::string& sceneName, std::vector<std::string>& errors) {
  nlohmann::json doc;
  const auto file = sceneFile(sceneName);
  if (!readJson(file, doc, errors)) return false;
  return buildFrom(world, doc, file.string(), errors);
}

bool SceneLoader::buildFrom(World& world, const nlohmann::json& doc, const std::string& file,
                            std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  FieldContext ctx(world, file, errors);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ctx.error("expected {\"objects\": [...]}");
    return false;
  }
  for (auto& [k, v] : doc.items())
    if (k != "objects") {
      FieldContext::Scope s(ctx, k);
      ctx.error("unknown key '" + k + "'");
    }
  std::vector<Pending> pend;
  std::vector<std::string> segs{"objects"};
  FieldContext::Scope s(ctx, "objects");
  const auto& objs = doc["objects"];
  for (std::size_t i = 0; i < objs.size(); ++i) {
    FieldContext::Scope si(ctx, i);
    segs.push_back(std::to_string(i));
    buildObject(world, objs[i], nullptr, ctx, pend, segs);
    segs.pop_back();
  }
  // Second pass: fields, once every object of the scene exists (references are by name).
  for (const Pending& p : pend) {
    FieldContext pc(world, file, errors);
    std::vector<std::unique_ptr<FieldContext::Scope>> scopes;
    for (auto& seg : p.path) scopes.push_back(std::make_unique<FieldContext::Scope>(pc, seg));
    pc.setSelf(p.object);
    const ComponentInfo& info = p.component->info();
    for (auto& [name, value] : p.fields->items()) {
      FieldContext::Scope fs(pc, name);
      auto it = info.fields.find(name);
      if (it == info.fields.end()) {
        pc.error("unknown field '" + name + "' of " + info.kind);
        continue;
      }
      it->second(*p.component, value, pc);
    }
  }
  return errors.size() == before;
}

void SceneLoader::buildObject(World& w, const nlohmann::json& j, Object* parent, FieldContext& ctx,
                              std::vector<Pending>& pend, std::vector<std::string>& segs) {
  if (!j.is_object()) return ctx.error("expected an object, found " + jsonTypeName(j));
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return ctx.error("an object needs a \"name\" string");
  Object& o = w.createObject(j["name"].get<std::string>(), parent);
  for (auto& [key, v] : j.items()) {
    FieldContext::Scope s(ctx, key);
    segs.push_back(key);
    if (key == "name") {
    } else if (key == "tag") {
      std::string t;
      field::set(t, v, ctx);
      if (!t.empty()) o.setTag(t);
    } else if (key == "active") {
      bool a = true;
      field::set(a, v, ctx);
      o.active_ = a;
    } else if (key == "pos") {
      Vec3 p{};
      field::set(p, v, ctx);
      o.setLocalPosition(p);
    } else if (key == "rot") {
      Vec3 r{};
      if (v.is_number())
        field::set(r.z, v, ctx);
      else
        field::set(r, v, ctx);
      o.setLocalEulerAngles(r);
    } else if (key == "scale") {
      Vec3 sc{1, 1, 1};
      if (v.is_number()) {
        float f = 1;
        field::set(f, v, ctx);
        sc = {f, f, f};
      } else {
        field::set(sc, v, ctx);
        if (!(v.is_array() && v.size() == 3)) sc.z = 1;  // [x, y] keeps z at 1
      }
      o.setLocalScale(sc);
    } else if (key == "rect") {
      if (!v.is_object()) {
        ctx.error("expected an object");
      } else {
        RectData& r = o.rect();
        bool hasAnchored = false;
        Vec3 anchored{};
        for (auto& [rk, rv] : v.items()) {
          FieldContext::Scope rs(ctx, rk);
          if (rk == "anchorMin") field::set(r.anchorMin, rv, ctx);
          else if (rk == "anchorMax") field::set(r.anchorMax, rv, ctx);
          else if (rk == "anchor") {
            field::set(r.anchorMin, rv, ctx);
            r.anchorMax = r.anchorMin;
          } else if (rk == "pivot") field::set(r.pivot, rv, ctx);
          else if (rk == "size") field::set(r.size, rv, ctx);
          else if (rk == "anchored") {
            field::set(anchored, rv, ctx);
            hasAnchored = true;
          } else {
            ctx.error("unknown key '" + rk + "' of rect (anchor, anchorMin, anchorMax, pivot, size, anchored)");
          }
        }
        if (hasAnchored) {
          const Vec3 keep = o.localPosition();
          o.setAnchoredPosition3D({anchored.x, anchored.y, j.contains("pos") ? keep.z : anchored.z});
        }
      }
    } else if (key == "components") {
      if (!v.is_array()) {
        ctx.error("expected a list of components");
      } else {
        for (std::size_t i = 0; i < v.size(); ++i) {
          FieldContext::Scope cs(ctx, i);
          segs.push_back(std::to_string(i));
          const auto& c = v[i];
          if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.error("a component needs a \"type\" string");
          } else if (const ComponentInfo* info = w.kind(c["type"].get<std::string>()); !info) {
            FieldContext::Scope ts(ctx, "type");
            ctx.error("unknown component '" + c["type"].get<std::string>() + "'");
          } else {
            Component& comp = o.addComponent(info->create());
            for (auto& [ck, cv] : c.items()) {
              FieldContext::Scope ks(ctx, ck);
              if (ck == "type") {
              } else if (ck == "enabled") {
                bool en = true;
                field::set(en, cv, ctx);
                comp.enabled_ = en;
              } else if (ck == "fields") {
                if (!cv.is_object())
                  ctx.error("expected an object of fields");
                else {
                  segs.push_back("fields");
                  pend.push_back({&comp, &cv, segs, &o});
                  segs.pop_back();
                }
              } else {
                ctx.error("unknown key '" + ck + "' of a component (type, enabled, fields)");
              }
            }
          }
          segs.pop_back();
        }
      }
    } else if (key == "children") {
      if (!v.is_array()) {
        ctx.error("expected a list of objects");
      } else {
        for (std::size_t i = 0; i < v.size(); ++i) {
          FieldContext::Scope cs(ctx, i);
          segs.push_back(std::to_string(i));
          buildObject(w, v[i], &o, ctx, pend, segs);
          segs.pop_back();
        }
      }
    } else {
      // A built-in part under its alias, e.g. "image": {...}.
      const ComponentInfo* part = nullptr;
      for (auto& [kname, info] : w.kinds())
        if (!info->alias.empty() && info->alias == key) part = info;
      if (!part) {
        ctx.error("unknown key '" + key + "'");
      } else if (!v.is_object()) {
        ctx.error("expected an object of fields");
      } else {
        Component& comp = o.addComponent(part->create());
        pend.push_back({&comp, &v, segs, &o});
      }
    }
    segs.pop_back();
  }
}

std::vector<std::string> SceneLoader::check(const World& kindsFrom) {
  std::vector<std::string> errors;
  if (!loadBuildOrder(errors)) return errors;
  // Names of objects that some scene keeps alive: later scenes may look them up.
  std::set<std::string> kept;
  std::vector<std::unique_ptr<World>> worlds;
  std::vector<std::unique_ptr<Log>> logs;
  for (const auto& name : order_) {
    logs.push_back(std::make_unique<Log>());
    logs.back()->setQuiet(true);
    auto w = std::make_unique<World>(*logs.back());
    for (auto& [k, info] : kindsFrom.kinds()) w->registerKind(*info);
    const std::size_t before = errors.size();
    w->setBuilding(true);  // a check only reads the data: no component wakes up
    build(*w, name, errors);
    if (errors.size() == before) {
      w->forEachObject([&](Object& o) {
        for (auto& c : o.components())
          if (c->info().keepsObjectAlive) {
            std::function<void(Object&)> add = [&](Object& x) {
              kept.insert(x.name());
              for (auto& ch : x.children()) add(*ch);
            };
            add(o);
          }
      });
    }
    worlds.push_back(std::move(w));
  }
  for (std::size_t i = 0; i < order_.size(); ++i) checkLookups(*worlds[i], order_[i], kept, errors);
  return errors;
}

void SceneLoader::checkLookups(World& scratch, const std::string& scene, const std::set<std::string>& kept,
                               std::vector<std::string>& errors) {
  std::set<std::string> reported;
  scratch.forEachObject([&](Object& o) {
    for (auto& c : o.components()) {
      for (const LookupRule& rule : c->info().lookups) {
        if (!rule.when.empty() && !scratch.find(rule.when)) continue;
        for (const auto& n : rule.names) {
          if (scratch.find(n) || kept.count(n)) continue;
          std::string line = sceneFile(scene).string() + ": " + c->info().kind + " on '" + o.path() +
                             "' looks up '" + n + "', which the scene does not hold";
          if (reported.insert(line).second) errors.push_back(line);
        }
      }
    }
  });
}

}  // namespace eng
