#pragma once
#include <string>

#include "engine/core/component.h"

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

// An image on a UI rectangle: a sprite by resource path, a colour with alpha, a fill amount, and
// whether it catches the pointer. Enabling or disabling it leaves its object active.
class Image : public Component {
  DG_COMPONENT(Image)
 public:
  const std::string& sprite() const { return sprite_; }
  void setSprite(const std::string& resourcePath);
  float alpha() const { return color_.a; }
  void setAlpha(float a);
  Color color() const { return color_; }
  void setColor(Color c);
  float fill() const { return fill_; }
  void setFill(float f);  // kept within 0..1
  bool catchesPointer() const { return raycast_; }
  void setCatchesPointer(bool on) { raycast_ = on; }

  void describe(Props& out) const override;

 private:
  std::string sprite_;
  Color color_;
  float fill_ = 1;
  bool raycast_ = true;
};

}  // namespace eng
