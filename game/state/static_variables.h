#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

namespace game {

// The treatment in progress, kept class-wide for the life of the app: which patient and ailment were
// chosen, which steps are done, which stitch may come next, and the two opacities the cotton builds up.
// It exists as a component kind in the scenes, but nothing depends on an instance.
class StaticVariables : public eng::Component {
  DG_COMPONENT(StaticVariables)
 public:
  static inline bool InjectionFillingReady = false;
  static inline bool ToolAttach = false;
  static inline float YellowMedicineAlpha = 0;
  static inline float oitmentOpacity = 0;
  static inline bool oitmentBool = false;
  static inline bool knifeBool = false;
  static inline bool scissor1Bool = false;
  static inline bool scissor2Bool = false;
  static inline bool cameraBool = false;
  static inline bool stichBool1 = false;
  static inline bool stichBool2 = false;
  static inline bool stichBool3 = false;
  static inline bool stichBool4 = false;
  static inline bool canStich1 = true;
  static inline bool canStich2 = false;
  static inline bool canStich3 = false;
  static inline bool canStich4 = false;
  static inline bool bone1Surgery = false;
  static inline bool bone2Surgery = false;
  static inline bool bone3Surgery = false;
  static inline bool dropperCollide = false;
  static inline int CharacterSelect = 1;
  static inline int SurgeryNumber = 1;

  // Clears every step flag and both opacities for a new treatment; keeps the patient and the ailment.
  static void resetAllVariables();
  // Everything as at app start (patient 1, ailment 1 too).
  static void resetForNewApp();
  // Every field as "name" "value", in declaration order (headless runs print it).
  static Props describeAll();
  // A number that changes whenever any field does (a step moved on); no allocation.
  static std::uint64_t digest();
  // The boolean field of that name, or nullptr.
  static const bool* flag(std::string_view name);
};

}  // namespace game
