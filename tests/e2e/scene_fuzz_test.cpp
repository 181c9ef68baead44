// Scene data is outside input. Seeded mutations of the game's own scene files (keys dropped, values of
// the wrong type, swapped values, huge numbers, words where numbers belong, deep nesting, duplicated
// names, references that point back at their own object or its parents, cut-off files) are built into
// scratch worlds that know the game's component kinds: the loader must never crash, and it either
// succeeds, with only finite numbers in what it built, or reports problems that each name the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/builtins.h"
#include "engine/core/world.h"
#include "engine/io/scene_loader.h"
#include "game/register.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

fs::path scenesDir() { return fs::path(DG_TEST_ASSETS) / "scenes"; }

json readScene(const std::string& name) {
  std::ifstream in(scenesDir() / (name + ".json"));
  return json::parse(in);
}

std::vector<std::string> sceneNames() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(scenesDir()))
    if (e.path().extension() == ".json" && e.path().stem() != "build") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A world with the engine's parts and the game's component kinds, as the game's own scene check uses.
struct Scratch {
  eng::Log log;
  eng::World world{log};
  Scratch() {
    log.setQuiet(true);
    eng::installBuiltIns(world);
    game::registerComponents(world);
    world.setBuilding(true);  // data is only read: no component wakes up
  }
};

// Values of every kind, and the edges of each: what a slip, a bad tool or a hostile file puts in.
std::vector<json> oddValues() {
  return {nullptr,
          true,
          false,
          0,
          -1,
          1.5,
          -0.0,
          1e308,
          -1e308,
          1e39,  // beyond a 32-bit float
          4e-320,
          2147483648.0,
          -2147483649.0,
          std::numeric_limits<std::int64_t>::min(),
          std::numeric_limits<std::uint64_t>::max(),
          "NaN",
          "Infinity",
          "-inf",
          "1e999",
          "",
          " ",
          "0",
          "true",
          "null",
          "Untagged",
          "Kind.Method",
          ".",
          "TouchTools.",
          std::string(5000, 'x'),
          std::string("a\0b", 3),
          json::array(),
          json::object(),
          json::array({1, 2}),
          json::array({1, 2, 3}),
          json::array({1, 2, 3, 4}),
          json::array({"a", "b"}),
          json::array({nullptr}),
          json::object({{"name", "x"}}),
          json::object({{"call", "TouchTools.BeginDrag"}}),
          json::object({{"type", "TouchTools"}})};
}

const std::vector<json>& odd() {
  static const std::vector<json> v = oddValues();
  return v;
}

// Changes made to a scene document, one at a time.
class Mutator {
 public:
  Mutator(json& doc, std::uint32_t seed) : doc_(doc), rng_(seed) {}

  // Applies one random mutation; returns what it did (for the failure message).
  std::string mutate() {
    switch (uniform(0, 10)) {
      case 0: return dropKey();
      case 1: return changeType();
      case 2: return oddNumber();
      case 3: return swapValues();
      case 4: return deepNesting();
      case 5: return duplicateObject();
      case 6: return pointBack();
      case 7: return cutList();
      case 8: return unknownKey();
      case 9: return renameToTaken();
      default: return wordForNumber();
    }
  }

 private:
  // A place in the document: the value, its parent's place (-1 for the root) and its key or index there.
  struct Node {
    json* value;
    int parent;
    std::string seg;
  };
  struct Places {
    std::vector<Node> all;
    std::vector<int> picked;  // the places asked for
  };
  struct Pick {
    json* value;
    json* parent;
    std::string path;
    std::vector<json*> ancestors;  // root first
  };

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <class T>
  T& pick(std::vector<T>& v) {
    return v[static_cast<std::size_t>(uniform(0, static_cast<int>(v.size()) - 1))];
  }

  Places places(const std::function<bool(const json&)>& keep) {
    Places p;
    std::function<void(json&, int, std::string)> walk = [&](json& j, int parent, std::string seg) {
      const int me = static_cast<int>(p.all.size());
      p.all.push_back({&j, parent, std::move(seg)});
      if (!keep || keep(j)) p.picked.push_back(me);
      if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) walk(it.value(), me, it.key());
      } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) walk(j[i], me, std::to_string(i));
      }
    };
    walk(doc_, -1, "");
    return p;
  }
  Pick describe(const Places& p, int i) {
    Pick out{p.all[static_cast<std::size_t>(i)].value, nullptr, "", {}};
    std::vector<std::string> segs;
    for (int at = i; at >= 0; at = p.all[static_cast<std::size_t>(at)].parent) {
      const Node& n = p.all[static_cast<std::size_t>(at)];
      if (at != i) out.ancestors.push_back(n.value);
      if (n.parent >= 0) segs.push_back(n.seg);
    }
    std::reverse(out.ancestors.begin(), out.ancestors.end());
    if (!out.ancestors.empty()) out.parent = out.ancestors.back();
    // Long paths (deep nesting) are cut short in messages.
    for (std::size_t k = segs.size(); k-- > 0;) {
      if (out.path.size() > 200) {
        out.path += "/...";
        break;
      }
      out.path += "/" + segs[k];
    }
    return out;
  }
  // One random place that `keep` accepts (any place when it is empty), or none.
  std::optional<Pick> choose(const std::function<bool(const json&)>& keep = {}) {
    Places p = places(keep);
    if (p.picked.empty()) return std::nullopt;
    return describe(p, pick(p.picked));
  }
  static bool isSceneObject(const json& j) { return j.is_object() && j.contains("name") && j["name"].is_string(); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    Places p = places(isSceneObject);
    for (int i : p.picked) out.push_back((*p.all[static_cast<std::size_t>(i)].value)["name"].get<std::string>());
    return out;
  }
  json oddValue() { return odd()[static_cast<std::size_t>(uniform(0, static_cast<int>(odd().size()) - 1))]; }

  std::string dropKey() {
    auto n = choose([](const json& j) { return j.is_object() && !j.empty(); });
    if (!n) return "nothing to drop";
    auto it = n->value->begin();
    std::advance(it, uniform(0, static_cast<int>(n->value->size()) - 1));
    const std::string key = it.key();
    n->value->erase(key);
    return "drop " + n->path + "/" + key;
  }
  std::string changeType() {
    auto n = choose();
    *n->value = oddValue();
    return "set " + n->path + " to " + n->value->dump().substr(0, 60);
  }
  std::string oddNumber() {
    auto n = choose([](const json& j) { return j.is_number(); });
    if (!n) return changeType();
    static const std::vector<json> edges = {1e308,   -1e308, 1e39, -1e39, 3.5e38, 4e-320, 1e-45,
                                            -0.0,    2147483647, 2147483648.0, -2147483649.0,
                                            std::numeric_limits<std::uint64_t>::max(),
                                            std::numeric_limits<std::int64_t>::min(), 0.5, -7};
    *n->value = edges[static_cast<std::size_t>(uniform(0, static_cast<int>(edges.size()) - 1))];
    return "number " + n->path + " := " + n->value->dump();
  }
  std::string wordForNumber() {
    auto n = choose([](const json& j) { return j.is_number(); });
    if (!n) return changeType();
    static const char* words[] = {"NaN", "nan", "Infinity", "-Infinity", "inf", "1e999", "0x10", "1,5", ""};
    *n->value = words[uniform(0, 8)];
    return "number " + n->path + " := " + n->value->dump();
  }
  std::string swapValues() {
    Places p = places({});
    if (p.picked.size() < 3) return changeType();
    const Pick a = describe(p, pick(p.picked)), b = describe(p, pick(p.picked));
    auto inside = [](const Pick& x, const Pick& y) {
      return std::find(y.ancestors.begin(), y.ancestors.end(), x.value) != y.ancestors.end();
    };
    if (a.value == b.value || inside(a, b) || inside(b, a) || !a.parent || !b.parent) return "no swap";
    std::swap(*a.value, *b.value);
    return "swap " + a.path + " and " + b.path;
  }
  std::string deepNesting() {
    const int depth = uniform(1, 4) == 1 ? uniform(500, 3000) : uniform(20, 200);
    if (uniform(0, 1) == 0) {
      // A long chain of children under an object.
      auto n = choose(isSceneObject);
      if (!n) return changeType();
      json chain = {{"name", "deep"}};
      for (int i = 0; i < depth; ++i) {
        json up = {{"name", "deep" + std::to_string(i)}, {"children", json::array()}};
        up["children"].push_back(std::move(chain));
        chain = std::move(up);
      }
      (*n->value)["children"] = json::array();
      (*n->value)["children"].push_back(std::move(chain));
      return "children " + std::to_string(depth) + " deep under " + n->path;
    }
    // A value that is lists in lists in lists.
    json v = 1;
    for (int i = 0; i < depth; ++i) {
      json up = json::array();
      up.push_back(std::move(v));
      v = std::move(up);
    }
    auto m = choose();
    *m->value = std::move(v);
    return "lists " + std::to_string(depth) + " deep at " + m->path;
  }
  std::string duplicateObject() {
    auto n = choose(isSceneObject);
    if (!n) return changeType();
    if (!n->parent || !n->parent->is_array()) return "no duplicate";
    json copy = *n->value;
    n->parent->push_back(std::move(copy));  // same names, same references
    return "duplicate " + n->path;
  }
  std::string renameToTaken() {
    auto taken = names();
    auto n = choose(isSceneObject);
    if (!n || taken.empty()) return changeType();
    const std::string name = pick(taken);
    (*n->value)["name"] = name;
    return "rename " + n->path + " to " + name;
  }
  // A string (object reference, binding target, sprite, clip ...) set to the name of the object that
  // holds it or of one of its parents, so that references go round in circles.
  std::string pointBack() {
    auto n = choose([](const json& j) { return j.is_string(); });
    if (!n) return changeType();
    std::vector<std::string> around;
    for (json* a : n->ancestors)
      if (isSceneObject(*a)) around.push_back((*a)["name"].get<std::string>());
    if (around.empty()) return "no owner";
    *n->value = pick(around);
    return "string " + n->path + " := " + n->value->dump();
  }
  std::string cutList() {
    auto n = choose([](const json& j) { return j.is_array() && !j.empty(); });
    if (!n) return changeType();
    const auto keep = uniform(0, static_cast<int>(n->value->size()) - 1);
    n->value->erase(n->value->begin() + keep, n->value->end());
    return "cut " + n->path + " to " + std::to_string(keep);
  }
  std::string unknownKey() {
    auto n = choose([](const json& j) { return j.is_object(); });
    (*n->value)[uniform(0, 1) ? "Name" : "fieldz"] = oddValue();
    return "extra key at " + n->path;
  }

  json& doc_;
  std::mt19937 rng_;
};

// A scene that builds holds only finite numbers: the loader turns away what no float can hold. Returns
// where it found one that is not, or an empty string.
std::string nonFinite(const eng::World& w) {
  std::string found;
  auto finite = [](eng::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  auto finite2 = [](eng::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  auto bad = [](const std::string& value) {
    return value.find("inf") != std::string::npos || value.find("nan") != std::string::npos;
  };
  w.forEachObject([&](eng::Object& o) {
    if (!found.empty()) return;
    if (!finite(o.localPosition()) || !finite(o.localEulerAngles()) || !finite(o.localScale()))
      found = o.path() + ": transform";
    else if (o.hasRect() && (!finite2(o.rect().anchorMin) || !finite2(o.rect().anchorMax) ||
                             !finite2(o.rect().pivot) || !finite2(o.rect().size)))
      found = o.path() + ": rect";
    for (const auto& c : o.components()) {
      eng::Component::Props props;
      c->describe(props);
      for (const auto& [key, value] : props)
        if (found.empty() && bad(value)) found = o.path() + ": " + c->kind() + " " + key + "=" + value;
    }
  });
  return found;
}

// Every error names the file first; success means no error at all.
::testing::AssertionResult wellReported(bool ok, const std::vector<std::string>& errors, const std::string& file) {
  if (ok != errors.empty())
    return ::testing::AssertionFailure() << "built " << (ok ? "with" : "without") << " errors (" << errors.size() << ")";
  for (const auto& e : errors)
    if (e.rfind(file + ": ", 0) != 0) return ::testing::AssertionFailure() << "error without the file name: " << e;
  return ::testing::AssertionSuccess();
}

struct FuzzCase {
  std::string scene;
  std::uint32_t seed;
};

void PrintTo(const FuzzCase& c, std::ostream* os) { *os << c.scene << " seed " << c.seed; }

class SceneFuzz : public ::testing::TestWithParam<FuzzCase> {};

// Each round stacks one to four mutations on a fresh copy of the scene and builds it.
TEST_P(SceneFuzz, MutatedScenesBuildOrReportWithTheFileName) {
  const FuzzCase& c = GetParam();
  const json original = readScene(c.scene);
  const std::string file = (scenesDir() / (c.scene + ".json")).string();
  std::mt19937 rounds(c.seed);
  int failed = 0;
  for (int round = 0; round < 60 && failed < 3; ++round) {
    json doc = original;
    Mutator m(doc, static_cast<std::uint32_t>(rounds()));
    std::vector<std::string> did;
    for (int k = std::uniform_int_distribution<int>(1, 4)(rounds); k > 0; --k) did.push_back(m.mutate());
    Scratch s;
    eng::SceneLoader loader(DG_TEST_ASSETS, s.log);
    std::vector<std::string> errors;
    const bool ok = loader.buildFrom(s.world, doc, file, errors);
    auto verdict = wellReported(ok, errors, file);
    if (verdict && ok)
      if (const std::string where = nonFinite(s.world); !where.empty())
        verdict = ::testing::AssertionFailure() << "built without errors but holds " << where;
    if (!verdict) {
      ++failed;
      std::string what;
      for (auto& d : did) what += "\n  " + d;
      ADD_FAILURE() << c.scene << " seed " << c.seed << " round " << round << ": " << verdict.message() << what;
    }
  }
}

std::vector<FuzzCase> fuzzCases() {
  std::vector<FuzzCase> out;
  for (const auto& name : sceneNames())
    for (std::uint32_t seed : {11u, 12u}) out.push_back({name, seed});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneFuzz, ::testing::ValuesIn(fuzzCases()),
                         [](const ::testing::TestParamInfo<FuzzCase>& i) {
                           return i.param.scene + "_" + std::to_string(i.param.seed);
                         });

// Found by the mutations above: numbers beyond the float range came out infinite instead of being
// reported. Every way a number reaches a float is turned away, at the path of the number; the largest
// float still builds.
struct TooLarge {
  const char* object;  // one scene object
  const char* path;    // where the error must point, after "file: "
};
const TooLarge kTooLarge[] = {
    {R"({"name": "a", "pos": [1e39, 0]})", "/objects/0/pos/0"},
    {R"({"name": "a", "pos": [0, 0, -1e308]})", "/objects/0/pos/2"},
    {R"({"name": "a", "rot": 1e39})", "/objects/0/rot"},
    {R"({"name": "a", "rot": [0, 0, 5e38]})", "/objects/0/rot/2"},
    {R"({"name": "a", "scale": -1e39})", "/objects/0/scale"},
    {R"({"name": "a", "scale": [1, 1e308, 1]})", "/objects/0/scale/1"},
    {R"({"name": "a", "rect": {"size": [3.5e38, 1]}})", "/objects/0/rect/size/0"},
    {R"({"name": "a", "rect": {"anchored": [0, 1e39]}})", "/objects/0/rect/anchored/1"},
    {R"({"name": "a", "components": [{"type": "TweenPosition", "fields": {"duration": 1e39}}]})",
     "/objects/0/components/0/fields/duration"},
    {R"({"name": "a", "components": [{"type": "TweenScale", "fields": {"to": 1e39}}]})",
     "/objects/0/components/0/fields/to"},
    {R"({"name": "a", "components": [{"type": "TweenPosition", "fields": {"to": [0, 1e39, 0]}}]})",
     "/objects/0/components/0/fields/to/1"},
};

TEST(SceneNumbers, BeyondTheFloatRangeIsReportedWhereItIs) {
  const std::string file = "fuzz.json";
  for (const TooLarge& c : kTooLarge) {
    Scratch s;
    eng::SceneLoader loader(DG_TEST_ASSETS, s.log);
    std::vector<std::string> errors;
    const json doc = {{"objects", json::array({json::parse(c.object)})}};
    EXPECT_FALSE(loader.buildFrom(s.world, doc, file, errors)) << c.object;
    ASSERT_EQ(errors.size(), 1u) << c.object;
    EXPECT_EQ(errors[0].rfind(file + ": " + c.path + ": the number ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("too large"), std::string::npos) << errors[0];
  }
  Scratch s;
  eng::SceneLoader loader(DG_TEST_ASSETS, s.log);
  std::vector<std::string> errors;
  const json edge = json::parse(R"({"objects": [{"name": "a", "pos": [3.4028234e38, -3.4028234e38], "scale": 1e-45}]})");
  EXPECT_TRUE(loader.buildFrom(s.world, edge, file, errors)) << (errors.empty() ? "" : errors[0]);
  ASSERT_NE(s.world.find("a"), nullptr);
  EXPECT_TRUE(std::isfinite(s.world.find("a")->localPosition().x));
}

// The same through files: the game's check of every scene, with one scene file mutated or cut off
// part-way. Problems name the file they are in.
class SceneFileFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    assets_ = fs::temp_directory_path() / ("dg-scene-fuzz-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(assets_);
    fs::create_directories(assets_ / "scenes");
    for (const auto& e : fs::directory_iterator(scenesDir())) fs::copy_file(e.path(), assets_ / "scenes" / e.path().filename());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(assets_, ec);
  }
  // Runs the whole check; every error must start with the path of one of the files in the folder.
  void expectWellReported(const std::string& context) {
    Scratch kinds;
    eng::Log log;
    log.setQuiet(true);
    eng::SceneLoader loader(assets_, log);
    const std::vector<std::string> errors = loader.check(kinds.world);
    for (const auto& e : errors) {
      // "<assets>/scenes/<file>.json: ..."
      const std::string folder = (assets_ / "scenes").string() + "/";
      const bool named = e.rfind(folder, 0) == 0 && e.find(".json: ", folder.size()) != std::string::npos;
      EXPECT_TRUE(named) << context << ": " << e;
    }
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(assets_ / "scenes" / (name + ".json"), std::ios::binary | std::ios::trunc) << text;
  }
  fs::path assets_;
};

TEST_F(SceneFileFuzz, CutOffAndMutatedFilesAreReportedByName) {
  std::mt19937 rng(21);
  const auto names = sceneNames();
  for (int round = 0; round < 24; ++round) {
    const std::string& scene = names[static_cast<std::size_t>(round) % names.size()];
    std::string text = readScene(scene).dump(1);
    std::string context = scene;
    if (round % 2 == 0) {
      const auto cut = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
      text.resize(cut);
      context += " cut at " + std::to_string(cut);
    } else {
      json doc = json::parse(text);
      Mutator m(doc, static_cast<std::uint32_t>(rng()));
      context += ": " + m.mutate() + "; " + m.mutate();
      text = doc.dump();
    }
    write(scene, text);
    expectWellReported(context);
    write(scene, readScene(scene).dump());
  }
  // The build order itself: cut off, wrong shapes, odd names.
  const std::string order = "{\"scenes\": [\"Splash\", \"MainMenu\", \"LevelSelection\", \"Gameplay1\", \"GamePlay2\", \"GamePlay3\"]}";
  for (const std::string& bad :
       {order.substr(0, 17), std::string("[]"), std::string("{\"scenes\": {}}"), std::string("{\"scenes\": [1, null]}"),
        std::string("{\"scenes\": [\"Splash\", \"Splash\"]}"), std::string("{\"scenes\": [\"../x\"]}"),
        std::string("{\"scenes\": [\"Nowhere\"]}"), std::string("{\"scenes\": []}"), std::string("")}) {
    std::ofstream(assets_ / "scenes" / "build.json", std::ios::trunc) << bad;
    expectWellReported("build order " + bad);
  }
}

}  // namespace
