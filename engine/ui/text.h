#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace eng {

// A text label on a UI rectangle. Enabling or disabling it leaves its object active.
//
// Scene data (kind "Text", alias "text"): "text", "color" ([r, g, b] or [r, g, b, a]), "fontSize"
// (canvas units), "on" (the label's enabled flag).
class Text : public Component {
  DG_COMPONENT(Text)
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s > 0 ? s : fontSize_; }

  // text (unquoted: whoever prints it quotes it), textOn.
  void describe(Props& out) const override;

 private:
  std::string text_;
  Color color_{0, 0, 0, 1};
  float fontSize_ = 36;
};

}  // namespace eng
