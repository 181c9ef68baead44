#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

namespace eng {
class World;
}

namespace game {

// The treatment in progress, kept for the life of the session: which patient and ailment were chosen,
// which steps are done, which stitch may come next, and the two opacities the cotton builds up. Every
// treatment screen is a scene of its own; only this record carries over from one to the next. It is the
// session's (StaticVariables::of(world)), so a new session starts from the values below.
struct StaticVariables {
  bool InjectionFillingReady = false;
  bool ToolAttach = false;
  float YellowMedicineAlpha = 0;
  float oitmentOpacity = 0;
  bool oitmentBool = false;
  bool knifeBool = false;
  bool scissor1Bool = false;
  bool scissor2Bool = false;
  bool cameraBool = false;
  bool stichBool1 = false;
  bool stichBool2 = false;
  bool stichBool3 = false;
  bool stichBool4 = false;
  bool canStich1 = true;
  bool canStich2 = false;
  bool canStich3 = false;
  bool canStich4 = false;
  bool bone1Surgery = false;
  bool bone2Surgery = false;
  bool bone3Surgery = false;
  bool dropperCollide = false;
  int CharacterSelect = 1;
  int SurgeryNumber = 1;

  // The record of the world's session.
  static StaticVariables& of(eng::World& w);

  // Clears every step flag and both opacities for a new treatment; keeps the patient and the ailment.
  void resetAllVariables();
  // Every field as "name" "value", in declaration order (headless runs print it).
  eng::Component::Props describeAll() const;
  // A number that changes whenever any field does (a step moved on); no allocation.
  std::uint64_t digest() const;
  // The boolean field of that name, or nullptr.
  using Flag = bool StaticVariables::*;
  static Flag flag(std::string_view name);
};

// The component kind "StaticVariables" that scene data may name. It holds nothing: the record is the
// session's, and nothing depends on an instance.
class StaticVariablesKind : public eng::Component {
  DG_COMPONENT(StaticVariablesKind)
};

}  // namespace game
