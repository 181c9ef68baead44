#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class TweenPosition;
}

namespace game {

// A row of title letters that hop one after another, a wave every 2.2 s.
class LettersAnimation : public eng::Component {
  DG_COMPONENT(LettersAnimation)
 public:
  // The letters in the order in which they hop; each rests at local height 0.
  std::vector<eng::Ref> letters;
  // The tween moving the current letter, or none.
  eng::TweenPosition* tween = nullptr;

  void start() override;
  void playAnimationStart();
  eng::Routine playAnimation();

 private:
  void hop(eng::Object& letter, eng::Vec3 to);
  void land(const eng::Ref& letter);
  // The row as the last wave found it, shared with the waves under way (copied again only when the
  // field has changed).
  std::shared_ptr<const std::vector<eng::Ref>> row_;
};

}  // namespace game
