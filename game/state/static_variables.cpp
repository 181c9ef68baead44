#include "game/state/static_variables.h"

#include <cstring>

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

namespace {

struct NamedFlag {
  const char* name;
  bool* value;
};
using SV = StaticVariables;
const NamedFlag kFlags[] = {
    {"InjectionFillingReady", &SV::InjectionFillingReady}, {"ToolAttach", &SV::ToolAttach},
    {"oitmentBool", &SV::oitmentBool}, {"knifeBool", &SV::knifeBool}, {"scissor1Bool", &SV::scissor1Bool},
    {"scissor2Bool", &SV::scissor2Bool}, {"cameraBool", &SV::cameraBool}, {"stichBool1", &SV::stichBool1},
    {"stichBool2", &SV::stichBool2}, {"stichBool3", &SV::stichBool3}, {"stichBool4", &SV::stichBool4},
    {"canStich1", &SV::canStich1}, {"canStich2", &SV::canStich2}, {"canStich3", &SV::canStich3},
    {"canStich4", &SV::canStich4}, {"bone1Surgery", &SV::bone1Surgery}, {"bone2Surgery", &SV::bone2Surgery},
    {"bone3Surgery", &SV::bone3Surgery}, {"dropperCollide", &SV::dropperCollide},
};

}  // namespace

std::uint64_t StaticVariables::digest() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  for (const NamedFlag& f : kFlags) mix(*f.value ? 1 : 2);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &YellowMedicineAlpha, sizeof bits);
  mix(bits);
  std::memcpy(&bits, &oitmentOpacity, sizeof bits);
  mix(bits);
  mix(static_cast<std::uint64_t>(CharacterSelect) << 8 | static_cast<std::uint64_t>(SurgeryNumber & 0xff));
  return h;
}

const bool* StaticVariables::flag(std::string_view name) {
  for (const NamedFlag& f : kFlags)
    if (name == f.name) return f.value;
  return nullptr;
}

}  // namespace game
