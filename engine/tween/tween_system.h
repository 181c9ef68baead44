#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/tween/code_tween.h"

namespace eng {

class TweenBase;

// Steps the enabled tween components, then the code-started tweens, once per frame in Phase::Tweens.
// Tween components join while enabled (onEnable) and leave on disable or destruction; a component
// destroyed during the frame is skipped at once. Callbacks of finishing tweens may enable, add or destroy
// tweens: a tween that starts during the step takes its first step in the same pass (which only starts
// it), one that stops is not stepped again. The lists are reused, so a steady frame allocates nothing.
class TweenSystem : public System {
 public:
  explicit TweenSystem(World& world) : world_(world) {
    tweens_.reserve(64);
    code_.reserve(32);
  }
  void run(Phase phase) override;
  bool moving() const override;
  void objectDestroyed(Object& o) override;
  void componentDestroyed(Component& c) override;

  void add(TweenBase& t);
  void remove(TweenBase& t);

  enum class Property { Position, Scale, Rotation };
  struct CodeTween {
    Ref target;
    const Object* key = nullptr;  // identity only, for replacement and clean-up
    Property property = Property::Position;
    Vec3 from{}, to{};
    bool local = false;
    bool zOnly = false;  // rotateTo with an angle: x and y are left alone
    bool ignoreTimeScale = false;
    bool started = false;  // its first step has been taken
    bool moving = false;   // delay over, `from` read
    Ease ease = Ease::ExpoOut;
    float duration = 0;
    double delayLeft = 0;
    double elapsed = 0;
  };
  // Starts a code tween, replacing one of the same object and property.
  void start(const CodeTween& t);
  bool hasCodeTween(const Object& o) const;
  void stopCodeTweens(const Object& o);

  // For inspection.
  std::size_t playingComponents() const;
  std::size_t codeTweenCount() const { return code_.size(); }

  // The world's tween system, installed on first use when installTweens has not run.
  static TweenSystem& of(World& w);

 private:
  // False once the tween has ended (its object is gone or it arrived).
  static bool stepCode(CodeTween& t, const Clock& clock);
  static Vec3 read(const Object& o, const CodeTween& t);
  static void write(Object& o, const CodeTween& t, Vec3 v);

  World& world_;
  std::vector<TweenBase*> tweens_;
  std::vector<CodeTween> code_;
  bool stepping_ = false;
  bool holes_ = false;
};

}  // namespace eng
