#pragma once
#include "engine/core/component.h"

namespace eng {

// A box-shaped 2D trigger area on a scene object ("trigger" in scene data).
//
// The box has `size` and `offset` in its object's local units and follows the object's world position,
// rotation about z and scale, so a turned object has a turned box. Areas marked `body` move with a tool;
// contacts are only looked for between a body and another area (a body or not), never between two plain
// target areas. When two areas start to overlap, every component of both objects gets onTriggerEnter with
// the other object (see ContactSystem).
//
// The area counts while the component is enabled (scene data "on") and its object is active in the
// hierarchy; destroying the component removes the area. Boxes that only share an edge do not overlap.
class BoxTrigger : public Component {
  DG_COMPONENT(BoxTrigger)
 public:
  Vec2 size{100.f, 100.f};
  Vec2 offset{};
  bool body = false;

  // The box in world space: centre, the unit directions of its local x and y, and half its extents.
  struct Box {
    Vec2 centre;
    Vec2 axisX{1, 0}, axisY{0, 1};
    float halfX = 0, halfY = 0;
  };
  Box worldBox() const;
  // Whether two world boxes overlap with a positive area (separating-axis test).
  static bool overlap(const Box& a, const Box& b);

  void onEnable() override;
  void onDisable() override;
  void describe(Props& out) const override;
};

}  // namespace eng
