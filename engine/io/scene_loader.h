#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace eng {

class FieldContext;

// Reads the build order (<assets>/scenes/build.json) and the scene files (<assets>/scenes/<Name>.json)
// and builds scenes into a world. Scene data is outside input and is validated strictly: every problem
// is reported as "file: /path: message".
//
// A scene file: {"objects": [OBJECT, ...]}. An OBJECT:
//   {"name": "trayKnife", "tag": "NotMove", "active": true, "pos": [x, y, z], "rot": z or [x, y, z],
//    "scale": s or [x, y] or [x, y, z],
//    "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "size": [w, h], "anchored": [x, y, z]},
//    "components": [{"type": "TouchTools", "enabled": true, "fields": {...}}, ...],
//    "<alias>": {...fields of a built-in part, e.g. "image"},
//    "children": [OBJECT, ...]}
class SceneLoader : public SceneProvider {
 public:
  SceneLoader(std::filesystem::path assets, Log& log);

  // Reads the build order; false (errors filled) when it is missing or malformed.
  bool loadBuildOrder(std::vector<std::string>& errors);
  const std::vector<std::string>& buildOrder() const override { return order_; }
  const std::filesystem::path& assets() const { return assets_; }
  std::filesystem::path sceneFile(const std::string& name) const;

  bool instantiate(World& world, const std::string& sceneName) override;
  bool instantiateLongLived(World& world, const std::string& sceneName) override;
  // Builds the scene into `world`, collecting every problem in `errors`.
  bool build(World& world, const std::string& sceneName, std::vector<std::string>& errors);
  // Builds from already-parsed data (tests).
  bool buildFrom(World& world, const nlohmann::json& doc, const std::string& file, std::vector<std::string>& errors);

  // Validates every scene of the build order in scratch worlds with the same component kinds, and the
  // names the components will look up. Two objects of one name in a scene are a problem unless each lies
  // under its own inactive parent (alternatives, like the patients' "Face" under each inactive
  // "Character1".."Character3"). Returns every problem found.
  std::vector<std::string> check(const World& kindsFrom);

 private:
  struct Pending {
    Component* component;
    const nlohmann::json* fields;
    std::vector<std::string> path;
    Object* object;
  };
  void buildObject(World& w, const nlohmann::json& j, Object* parent, FieldContext& ctx, std::vector<Pending>& pend,
                   std::vector<std::string>& pathSegs);
  void checkDuplicateNames(World& scratch, const std::string& scene, std::vector<std::string>& errors);
  void checkLookups(World& scratch, const std::string& scene, const std::set<std::string>& kept, bool afterBroken,
                    std::vector<std::string>& errors);

  std::filesystem::path assets_;
  Log& log_;
  std::vector<std::string> order_;
};

}  // namespace eng
