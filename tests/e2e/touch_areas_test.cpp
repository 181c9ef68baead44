// Big, forgiving touch on the shipped screens: nothing a child presses takes presses over less than a
// finger's width, and no two things on screen at once share any of their press areas, so a press near one
// never lands on its neighbour.
#include <cmath>
#include <string>

#include "app/touch_areas.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"
#include "screen_fixture.h"

namespace {

using namespace dg_test;

struct Box {
  std::string name;
  Vec2 min, max;
};

// Whether a child could press it now: shown, its image on and taking the pointer, with a button or
// press or drag bindings (and, below, a press at its centre lands on it).
bool pressableNow(const Object& o) {
  const auto* img = o.get<eng::Image>();
  if (!o.activeInHierarchy() || !o.hasRect() || !img || !img->enabled() || !img->catchesPointer()) return false;
  if (o.get<eng::Button>()) return true;
  const auto* pe = o.get<eng::PointerEvents>();
  return pe && (pe->takesDrags() || !pe->pointerDown.empty());
}

class TouchAreas : public ScreenTest {
 protected:
  std::vector<Box> boxes() {
    std::vector<Box> out;
    const eng::UiSystem* ui = eng::uiOf(session().world());
    session().world().forEachObject([&](Object& o) {
      if (!pressableNow(o)) return;
      // Folded away under another (the settings panel's buttons under the settings button): not on screen.
      if (ui->hitTest(session().canvasToScreen(app::centreOf(o))) != &o) return;
      const Vec2 c = app::centreOf(o), size = eng::pressSize(o);
      if (size.x <= 0 || size.y <= 0) return;  // popped down to nothing
      out.push_back({o.name(), {c.x - size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y + size.y / 2}});
    });
    return out;
  }
  void expectApart(const std::string& when) {
    const auto list = boxes();
    EXPECT_FALSE(list.empty()) << when;
    constexpr float kSlack = 0.5f;  // edge to edge is apart
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        const Box& a = list[i];
        const Box& b = list[j];
        const float dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
        const float dy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
        EXPECT_FALSE(dx > kSlack && dy > kSlack) << when << ": the press areas of " << a.name << " and " << b.name
                                                 << " overlap by " << dx << " x " << dy;
      }
  }
};

TEST_F(TouchAreas, EveryThingAChildPressesIsAtLeastAFingerWide) {
  eng::Log log;
  log.setQuiet(true);
  app::Options o;
  o.assets = DG_TEST_ASSETS;
  o.dataDir = std::filesystem::temp_directory_path() / ("dg-touch-" + std::to_string(::getpid()));
  o.quiet = true;
  {
    app::Session s(o);
    for (const app::SmallTouch& t : app::smallTouchAreas(s.loader(), s.world()))
      ADD_FAILURE() << t.scene << ": " << t.path << " takes presses over " << t.width << " x " << t.height;
  }
  std::filesystem::remove_all(o.dataDir);
}

TEST_F(TouchAreas, NoTwoThingsOnScreenShareAPressArea) {
  for (const char* scene : {"Splash", "MainMenu", "LevelSelection", "Gameplay1", "GamePlay2", "GamePlay3"}) {
    open(std::string(scene));
    waitSeconds(3);  // the entry tweens have brought everything in
    expectApart(scene);
    if (std::string(scene) == "LevelSelection" || std::string(scene) == "GamePlay2") {
      tap("SettingButton");  // the settings panel folded out
      waitSeconds(1);
      expectApart(std::string(scene) + " with the settings open");
    }
    TearDown();
  }
}

}  // namespace
