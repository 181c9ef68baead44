#include "app/describe.h"

#include "engine/core/component.h"
#include "engine/io/input_file.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"

namespace app {

eng::Vec2 centreOf(const eng::Object& o) {
  eng::Vec3 local{};
  if (o.hasRect()) {
    const auto& r = o.rect();
    local = {(0.5f - r.pivot.x) * r.size.x, (0.5f - r.pivot.y) * r.size.y, 0};
  }
  return o.localToWorld(local).xy();
}

Props describeObject(const eng::Object& o) {
  using eng::describeFlag, eng::describeNumber, eng::describeVec;
  Props p;
  p.emplace_back("active", describeFlag(o.activeSelf()));
  p.emplace_back("shown", describeFlag(o.activeInHierarchy()));
  p.emplace_back("tag", o.tag());
  p.emplace_back("pos", describeVec(o.localPosition()));
  p.emplace_back("anchored", describeVec(o.anchoredPosition()));
  p.emplace_back("world", describeVec(o.position()));
  p.emplace_back("rot", describeNumber(o.localEulerAngles().z));
  p.emplace_back("scale", describeVec(o.localScale()));
  p.emplace_back("children", std::to_string(o.childCount()));
  for (auto& c : o.components())
    if (!c->destroyed()) c->describe(p);
  if (!findProp(p, "trigger")) p.emplace_back("trigger", "none");
  // Where a finger aims (what `down X Y` takes) and how much of the screen takes its press.
  const eng::Vec2 c = centreOf(o);
  p.emplace_back("centre", describeNumber(c.x) + "," + describeNumber(c.y));
  const auto* img = o.get<eng::Image>();
  if (o.hasRect() && img && img->catchesPointer()) {
    const eng::Vec2 hit = eng::pressSize(o);
    p.emplace_back("hit", describeNumber(hit.x) + "x" + describeNumber(hit.y));
  } else {
    p.emplace_back("hit", "none");
  }
  return p;
}

// One line whatever the objects hold: names and values with control bytes escaped, long ones shortened.
std::string formatProps(const std::string& head, const Props& props) {
  std::string s = eng::excerpt(head, kMaxPrintedName);
  for (auto& [k, raw] : props) {
    const std::string v = eng::excerpt(raw, kMaxPrintedValue);
    s += " " + k + "=";
    s += v.find(' ') == std::string::npos && !v.empty() ? v : "\"" + v + "\"";
  }
  return s;
}

const std::string* findProp(const Props& props, const std::string& key) {
  for (auto& [k, v] : props)
    if (k == key) return &v;
  return nullptr;
}

}  // namespace app
