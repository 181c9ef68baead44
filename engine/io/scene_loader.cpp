#include "engine/io/scene_loader.h"


#include <algorithm>
#include <map>
#include <exception>
#include <system_error>
#include <thread>

#include "engine/core/component.h"
#include "engine/io/field_context.h"
#include "engine/io/input_file.h"

namespace eng {

namespace {
bool readJson(const std::filesystem::path& file, nlohmann::json& out, std::vector<std::string>& errors) {
  std::string error;
  if (loadJsonFile(file, kMaxSceneBytes, out, error)) return true;
  errors.push_back(error);
  return false;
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
    errors.push_back(excerpt(file.string(), kMaxNameInMessage) + ": /: expected {\"scenes\": [names in build order]}");
    return false;
  }
  order_.clear();
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& e = j["scenes"][i];
    if (!e.is_string() || e.get<std::string>().empty()) {
      errors.push_back(excerpt(file.string(), kMaxNameInMessage) + ": /scenes/" + std::to_string(i) + ": expected a scene name");
      continue;
    }
    const std::string name = e.get<std::string>();
    if (std::find(order_.begin(), order_.end(), name) != order_.end())
      errors.push_back(excerpt(file.string(), kMaxNameInMessage) + ": /scenes/" + std::to_string(i) + ": '" + excerpt(name) + "' is listed twice");
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      errors.push_back(excerpt(file.string(), kMaxNameInMessage) + ": /scenes/" + std::to_string(i) + ": '" + excerpt(name) + "' is not a plain name");
    order_.push_back(name);
  }
  if (order_.empty()) errors.push_back(excerpt(file.string(), kMaxNameInMessage) + ": /scenes: the build order is empty");
  return errors.size() == before;
}

bool SceneLoader::instantiate(World& world, const std::string& sceneName) {
  std::vector<std::string> errors;
  const bool ok = build(world, sceneName, errors);
  for (auto& e : errors) log_.error(e);
  return ok;
}

namespace {

// Whether an object of scene data carries, on itself or below, a component that keeps its object alive.
bool keepsAlive(const World& w, const nlohmann::json& o) {
  if (!o.is_object()) return false;
  if (auto c = o.find("components"); c != o.end() && c->is_array())
    for (const auto& comp : *c)
      if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
        if (const ComponentInfo* info = w.kind(comp["type"].get<std::string>()); info && info->keepsObjectAlive)
          return true;
  if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
    for (const auto& child : *ch)
      if (keepsAlive(w, child)) return true;
  return false;
}

}  // namespace

bool SceneLoader::instantiateLongLived(World& world, const std::string& sceneName) {
  std::vector<std::string> errors;
  const auto file = sceneFile(sceneName);
  const Doc d = doc(sceneName, errors);
  bool ok = d != nullptr;
  if (ok && d->is_object() && d->contains("objects") && (*d)["objects"].is_array()) {
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& o : (*d)["objects"])
      if (keepsAlive(world, o)) kept.push_back(o);
    ok = buildFrom(world, nlohmann::json{{"objects", kept}}, file.string(), errors);
  }
  for (auto& e : errors) log_.error(e);
  return ok;
}

SceneLoader::Doc SceneLoader::doc(const std::string& sceneName, std::vector<std::string>& errors) {
  if (const auto it = docs_.find(sceneName); it != docs_.end()) return it->second;
  auto parsed = std::make_shared<nlohmann::json>();
  if (!readJson(sceneFile(sceneName), *parsed, errors)) return nullptr;
  return docs_[sceneName] = std::move(parsed);
}

bool SceneLoader::build(World& world, const std::string& sceneName, std::vector<std::string>& errors) {
  const Doc d = doc(sceneName, errors);
  return d && buildFrom(world, *d, sceneFile(sceneName).string(), errors);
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
  Pendings pend;
  pend.list.reserve(256);
  pend.paths.reserve(2048);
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
  FieldContext pc(world, file, errors);
  for (const Pending& p : pend.list) {
    const auto path = pend.paths.begin() + static_cast<long>(p.pathFrom);
    pc.setPath(path, path + static_cast<long>(p.pathSize));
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
                              Pendings& pend, std::vector<std::string>& segs) {
  if (!j.is_object()) return ctx.error("expected an object, found " + jsonTypeName(j));
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get_ref<const std::string&>().empty())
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
          else if (rk == "touch") {
            if (rv.is_number()) {
              float t = 0;
              field::set(t, rv, ctx);
              r.touch = {t, t};
            } else {
              field::set(r.touch, rv, ctx);
            }
            if (!(r.touch.x >= 0 && r.touch.y >= 0)) ctx.error("a touch area cannot be negative");
          } else if (rk == "fit") {
            std::string f;
            field::set(f, rv, ctx);
            if (f == "none") r.fit = RectFit::None;
            else if (f == "screen") r.fit = RectFit::Screen;
            else if (f == "cover") r.fit = RectFit::Cover;
            else ctx.error("fit is \"none\", \"screen\" or \"cover\"");
          } else if (rk == "anchored") {
            field::set(anchored, rv, ctx);
            hasAnchored = true;
          } else {
            ctx.error("unknown key '" + rk + "' of rect (anchor, anchorMin, anchorMax, pivot, size, anchored, touch, fit)");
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
                  pend.add(&comp, &cv, segs, &o);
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
      // Built last, below: a child's anchored place needs this object's rectangle.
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
        pend.add(&comp, &v, segs, &o);
      }
    }
    segs.pop_back();
  }
  if (auto ch = j.find("children"); ch != j.end()) {
    FieldContext::Scope s(ctx, "children");
    segs.push_back("children");
    if (!ch->is_array()) {
      ctx.error("expected a list of objects");
    } else {
      for (std::size_t i = 0; i < ch->size(); ++i) {
        FieldContext::Scope cs(ctx, i);
        segs.push_back(std::to_string(i));
        buildObject(w, (*ch)[i], &o, ctx, pend, segs);
        segs.pop_back();
      }
    }
    segs.pop_back();
  }
}

std::vector<std::string> SceneLoader::check(const World& kindsFrom) {
  std::vector<std::string> errors;
  if (!loadBuildOrder(errors)) return errors;
  // Each scene is read and built on its own in a scratch world, all of them side by side.
  struct Scratch {
    Log log;
    std::unique_ptr<World> world;
    Doc doc;
    std::vector<std::string> errors;
    std::vector<Missing> missing;  // names the scene looks up and does not hold
    std::exception_ptr failure;
  };
  std::vector<std::unique_ptr<Scratch>> scenes;
  for (std::size_t i = 0; i < order_.size(); ++i) scenes.push_back(std::make_unique<Scratch>());
  const auto buildOne = [&](std::size_t i) {
    Scratch& s = *scenes[i];
    try {
      s.log.setQuiet(true);
      s.world = std::make_unique<World>(s.log);
      for (auto& [k, info] : kindsFrom.kinds()) s.world->registerKind(*info);
      s.world->setBuilding(true);  // a check only reads the data: no component wakes up
      auto parsed = std::make_shared<nlohmann::json>();
      if (!readJson(sceneFile(order_[i]), *parsed, s.errors)) return;
      const bool clean = buildFrom(*s.world, *parsed, sceneFile(order_[i]).string(), s.errors);
      if (clean) checkDuplicateNames(*s.world, order_[i], s.errors);
      s.missing = lookupsMissing(*s.world, order_[i]);
      if (s.errors.empty()) s.doc = std::move(parsed);
    } catch (...) {
      s.failure = std::current_exception();  // thrown on from the calling thread
    }
  };
  std::vector<std::thread> helpers;
#ifndef __EMSCRIPTEN__  // the browser build has no threads
  for (std::size_t i = 1; i < order_.size(); ++i) {
    try {
      helpers.emplace_back(buildOne, i);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the rest are built here
    }
  }
#endif
  buildOne(0);
  for (std::size_t i = helpers.size() + 1; i < order_.size(); ++i) buildOne(i);
  for (auto& t : helpers) t.join();
  for (auto& s : scenes)
    if (s->failure) std::rethrow_exception(s->failure);

  // The game goes through the scenes in build order (the splash, the menu, the selection, the three
  // treatment screens): a scene may look up the long-lived objects of the scenes before it, and only those.
  std::set<std::string> kept;
  std::vector<std::set<std::string>> keptBefore;
  // A scene after one with problems is not told that the long-lived objects it looks up are missing: the
  // broken scene may well hold them, and its own problems are what needs mending.
  std::vector<bool> afterBroken;
  bool broken = false;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Scratch& s = *scenes[i];
    keptBefore.push_back(kept);
    afterBroken.push_back(broken);
    errors.insert(errors.end(), s.errors.begin(), s.errors.end());
    if (s.doc) docs_[order_[i]] = s.doc;
    broken = broken || !s.errors.empty();
    if (!s.errors.empty()) continue;
    s.world->forEachObject([&](Object& o) {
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
  for (std::size_t i = 0; i < order_.size(); ++i)
    checkLookups(scenes[i]->missing, keptBefore[i], afterBroken[i], errors);
  return errors;
}

namespace {
// The inactive objects above o (not o itself), nearest first.
std::vector<const Object*> inactiveAncestors(const Object& o) {
  std::vector<const Object*> out;
  for (const Object* p = o.parent(); p; p = p->parent())
    if (!p->activeSelf()) out.push_back(p);
  return out;
}
// Whether a and b can never be up at once: each lies under an inactive object the other is not under.
bool alternatives(const Object& a, const Object& b) {
  const auto aUp = inactiveAncestors(a), bUp = inactiveAncestors(b);
  const auto notIn = [](const std::vector<const Object*>& xs, const std::vector<const Object*>& ys) {
    return std::any_of(xs.begin(), xs.end(), [&](const Object* x) { return std::find(ys.begin(), ys.end(), x) == ys.end(); });
  };
  return notIn(aUp, bUp) && notIn(bUp, aUp);
}
}  // namespace

// A look-up by name finds one object; two of one name in a scene make the other unreachable, unless
// they are alternatives (each under its own inactive parent, of which the game shows one).
void SceneLoader::checkDuplicateNames(World& scratch, const std::string& scene, std::vector<std::string>& errors) {
  std::map<std::string, std::vector<const Object*>, std::less<>> byName;
  scratch.forEachObject([&](Object& o) { byName[o.name()].push_back(&o); });
  constexpr std::size_t kMaxCompared = 64;  // more copies than this are reported without comparing pairs
  for (const auto& [name, objs] : byName) {
    if (objs.size() < 2) continue;
    const Object* first = nullptr;
    const Object* second = nullptr;
    for (std::size_t i = 0; i < objs.size() && !first; ++i)
      for (std::size_t j = i + 1; j < objs.size() && !first; ++j)
        if (objs.size() > kMaxCompared || !alternatives(*objs[i], *objs[j])) {
          first = objs[i];
          second = objs[j];
        }
    if (!first) continue;
    errors.push_back(excerpt(sceneFile(scene).string(), kMaxNameInMessage) + ": " + std::to_string(objs.size()) + " objects are named '" +
                     excerpt(name) + "' ('" + excerpt(first->path(), 120) + "' and '" + excerpt(second->path(), 120) +
                     "'): a look-up by name finds only one; a name may repeat only under different inactive "
                     "parents, as alternatives of which one is shown");
  }
}

std::vector<SceneLoader::Missing> SceneLoader::lookupsMissing(World& scratch, const std::string& scene) const {
  std::vector<Missing> out;
  scratch.forEachObject([&](Object& o) {
    for (auto& c : o.components()) {
      for (const LookupRule& rule : c->info().lookups) {
        if (!rule.when.empty() && !scratch.find(rule.when)) continue;
        for (const auto& n : rule.names) {
          if (scratch.find(n)) continue;
          out.push_back({n, excerpt(sceneFile(scene).string(), kMaxNameInMessage) + ": " + c->info().kind + " on '" +
                                excerpt(o.path(), 120) + "' looks up '" + excerpt(n) +
                                "', which neither the scene nor the long-lived objects of the scenes before it hold"});
        }
      }
    }
  });
  return out;
}

void SceneLoader::checkLookups(const std::vector<Missing>& missing, const std::set<std::string>& kept,
                               bool afterBroken, std::vector<std::string>& errors) {
  if (afterBroken) return;
  std::set<std::string> reported;
  for (const Missing& m : missing)
    if (!kept.count(m.name) && reported.insert(m.line).second) errors.push_back(m.line);
}

}  // namespace eng
