#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace eng {

struct Sprite;

// An image on a UI rectangle: a sprite by resource path, a colour with alpha, a fill amount, and
// whether it catches the pointer. Enabling or disabling it leaves its object active.
//
// Scene data (kind "Image", alias "image"): "sprite" (resource path), "color" ([r, g, b] or [r, g, b, a]),
// "alpha", "fill" (0..1), "raycast" (catches the pointer), "on" (the image's enabled flag).
class Image : public Component {
  DG_COMPONENT(Image)
 public:
  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string_view resourcePath);
  // The sprite as it is drawn: found under <assets>/sprites/<path>.svg (or .png) the first time it is needed, or a
  // placeholder (and one log line per path) when there is no such file. nullptr when the image has no sprite.
  const Sprite* loadedSprite();

  float alpha() const { return color_.a; }
  void setAlpha(float a);  // stops a running fade
  Color color() const { return color_; }
  void setColor(Color c);  // stops a running fade
  // Fades the alpha to `target` over `duration` seconds of game time, or of real time when
  // `ignoreTimeScale`, linearly. A duration of 0 sets it at once. A later fade, setAlpha or setColor
  // replaces it. It runs whether or not the image is shown.
  void fadeAlpha(float target, float duration, bool ignoreTimeScale);
  bool fading() const { return fading_; }

  float fill() const { return fill_; }
  void setFill(float f);  // kept within 0..1
  bool catchesPointer() const { return raycast_; }
  void setCatchesPointer(bool on) { raycast_ = on; }

  void onEnable() override;
  void onDestroy() override;
  void describe(Props& out) const override;

  // One step of a running fade at the world's current time (the UI system calls it every frame).
  // False once the fade is over.
  bool stepFade();

 private:
  static float unit(float v);
  void stopFade();

  std::string sprite_;
  Color color_;
  float fill_ = 1;
  bool raycast_ = true;

  const Sprite* loaded_ = nullptr;
  bool fading_ = false;
  bool fadeRealTime_ = false;
  float fadeFrom_ = 1, fadeTo_ = 1, fadeDuration_ = 0;
  double fadeStart_ = 0;
};

}  // namespace eng
