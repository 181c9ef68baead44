#pragma once

namespace game {

// The patient selection screen's component. Its class-wide level number is appended to analytics event
// names: 0 until the first treatment starts, 1 afterwards.
class SelectionScipt {
 public:
  static inline int levelNo = 0;
};

}  // namespace game
