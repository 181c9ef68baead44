#include "game/state/static_variables.h"

namespace game {

const eng::ComponentInfo& StaticVariables::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<StaticVariables>("StaticVariables").build();
  return info;
}

void StaticVariables::resetAllVariables() {
  InjectionFillingReady = ToolAttach = false;
  oitmentBool = knifeBool = scissor1Bool = scissor2Bool = cameraBool = false;
  stichBool1 = stichBool2 = stichBool3 = stichBool4 = false;
  canStich1 = canStich2 = canStich3 = canStich4 = false;
  bone1Surgery = bone2Surgery = bone3Surgery = dropperCollide = false;
  YellowMedicineAlpha = 0;
  oitmentOpacity = 0;
  canStich1 = true;
}

void StaticVariables::resetForNewApp() {
  resetAllVariables();
  CharacterSelect = 1;
  SurgeryNumber = 1;
}

eng::Component::Props StaticVariables::describeAll() {
  auto b = [](bool v) { return eng::describeFlag(v); };
  auto f = [](float v) { return eng::describeNumber(v); };
  return {{"InjectionFillingReady", b(InjectionFillingReady)},
          {"ToolAttach", b(ToolAttach)},
          {"YellowMedicineAlpha", f(YellowMedicineAlpha)},
          {"oitmentOpacity", f(oitmentOpacity)},
          {"oitmentBool", b(oitmentBool)},
          {"knifeBool", b(knifeBool)},
          {"scissor1Bool", b(scissor1Bool)},
          {"scissor2Bool", b(scissor2Bool)},
          {"cameraBool", b(cameraBool)},
          {"stichBool1", b(stichBool1)},
          {"stichBool2", b(stichBool2)},
          {"stichBool3", b(stichBool3)},
          {"stichBool4", b(stichBool4)},
          {"canStich1", b(canStich1)},
          {"canStich2", b(canStich2)},
          {"canStich3", b(canStich3)},
          {"canStich4", b(canStich4)},
          {"bone1Surgery", b(bone1Surgery)},
          {"bone2Surgery", b(bone2Surgery)},
          {"bone3Surgery", b(bone3Surgery)},
          {"dropperCollide", b(dropperCollide)},
          {"CharacterSelect", std::to_string(CharacterSelect)},
          {"SurgeryNumber", std::to_string(SurgeryNumber)}};
}

}  // namespace game
