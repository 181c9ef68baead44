#pragma once
#include <filesystem>
#include <map>
#include <memory>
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

  // Each scene file is read and parsed once per run: the check keeps what it parsed of a clean file and
  // the loads after it build from that.
  //
  // Validates every scene of the build order in scratch worlds with the same component kinds (built side
  // by side, one thread each), and the names the components will look up. Two objects of one name in a scene are a problem unless each lies
  // under its own inactive parent (alternatives, like the patients' "Face" under each inactive
  // "Character1".."Character3"). Returns every problem found.
  std::vector<std::string> check(const World& kindsFrom);

 private:
  // Components whose fields are read once every object of the scene exists, each with the path of its
  // fields in the file (a run of `paths`, shared by all, so that a component adds no list of its own).
  struct Pending {
    Component* component;
    const nlohmann::json* fields;
    std::size_t pathFrom, pathSize;
    Object* object;
  };
  struct Pendings {
    std::vector<Pending> list;
    std::vector<std::string> paths;
    void add(Component* c, const nlohmann::json* fields, const std::vector<std::string>& path, Object* o) {
      list.push_back({c, fields, paths.size(), path.size(), o});
      paths.insert(paths.end(), path.begin(), path.end());
    }
  };
  void buildObject(World& w, const nlohmann::json& j, Object* parent, FieldContext& ctx, Pendings& pend,
                   std::vector<std::string>& pathSegs);
  using Doc = std::shared_ptr<const nlohmann::json>;
  // The parsed scene file, read now when it was not read before (null, `errors` filled, when it cannot be).
  Doc doc(const std::string& sceneName, std::vector<std::string>& errors);
  void checkDuplicateNames(World& scratch, const std::string& scene, std::vector<std::string>& errors);
  // A name the scene's components look up that the scene does not hold, with the problem's line.
  struct Missing {
    std::string name, line;
  };
  std::vector<Missing> lookupsMissing(World& scratch, const std::string& scene) const;
  // Those that the long-lived objects of the scenes before it do not hold either are problems (none are
  // told after a scene with problems of its own).
  static void checkLookups(const std::vector<Missing>& missing, const std::set<std::string>& kept, bool afterBroken,
                           std::vector<std::string>& errors);

  std::filesystem::path assets_;
  Log& log_;
  std::vector<std::string> order_;
  std::map<std::string, Doc, std::less<>> docs_;
};

}  // namespace eng
