// A replay script drags an object of a scene file onto a trigger area and checks what a small component
// did on contact.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/replay.h"
#include "app/replay_script.h"
#include "app/session.h"
#include "engine/ui/ui_system.h"
#include "support/temp_dir.h"

namespace {

// Follows the finger while dragged; on contact, tags its own object with the other's name.
class Follower : public eng::Component {
  DG_COMPONENT(Follower)
 public:
  void Drag(eng::Object& o) {
    const eng::Vec2 p = eng::pointerPosition(world());
    o.setPosition(eng::screenToWorld(world(), {p.x, p.y, 10}));
  }
  void onTriggerEnter(eng::Object& other) override { object().setTag("Touched-" + other.name()); }
};

const eng::ComponentInfo& Follower::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<Follower>("Follower").handler("Drag", &Follower::Drag).build();
  return info;
}

struct TempAssets {
  dg_test::TempDir tmp{"e2e"};
  std::filesystem::path dir = tmp.path;
  TempAssets() {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["Board"]})";
    std::ofstream(dir / "scenes/Board.json") << R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1280, 720]}, "children": [
        {"name": "Target", "pos": [300, 0], "rect": {"size": [100, 100]},
         "trigger": {"size": [100, 100]}, "components": [{"type": "Follower"}]},
        {"name": "Tool", "pos": [-300, -100], "rect": {"size": [80, 80]},
         "image": {"sprite": "tool"}, "trigger": {"size": [60, 60], "body": true},
         "components": [{"type": "Follower"}],
         "events": {"drag": [{"call": "Follower.Drag"}]}}
      ]}]})";
  }
};

TEST(ReplayE2E, DragOntoTriggerAreaRunsTheContact) {
  TempAssets assets;
  app::Options opts;
  opts.assets = assets.dir;
  opts.dataDir = assets.dir / "data";
  opts.quiet = true;
  app::Session s(opts);
  s.world().registerKind(Follower::typeInfo());
  std::vector<std::string> errors;
  ASSERT_TRUE(s.start(errors)) << (errors.empty() ? "" : errors[0]);
  const auto script = app::parseScript(
      "expect Target tag Untagged\n"
      "drag Tool to Target steps 20\n"
      "expect Target tag Touched-Tool\n"
      "expect Tool tag Touched-Target\n"
      "expect Tool pos 300,0,0\n"
      "expect Tool trigger on\n");
  ASSERT_TRUE(script.ok());
  std::ostringstream out;
  EXPECT_EQ(app::runReplay(s, script.commands, out, {}), 0) << out.str();

  const auto failing = app::parseScript("expect Target tag Untagged\n");
  std::ostringstream out2;
  EXPECT_EQ(app::runReplay(s, failing.commands, out2, {}), 1);
  EXPECT_NE(out2.str().find("line 1: expect Target tag Untagged: expected tag=Untagged, found Touched-Tool"),
            std::string::npos)
      << out2.str();
}

}  // namespace
