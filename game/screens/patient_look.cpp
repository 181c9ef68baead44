#include "game/screens/patient_look.h"

#include "engine/core/object.h"
#include "game/state/static_variables.h"

namespace game {

const eng::ComponentInfo& PatientLook::typeInfo() {
  static const eng::ComponentInfo info = eng::Declare<PatientLook>("PatientLook")
                                             .field("byPatient", &PatientLook::byPatient)
                                             .field("byAilment", &PatientLook::byAilment)
                                             .field("byPatientAndAilment", &PatientLook::byPatientAndAilment)
                                             .build();
  return info;
}

namespace {

void showOnly(const std::vector<eng::Ref>& list, int chosen) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (eng::Object* o = list[i].get()) o->setActive(static_cast<int>(i) == chosen);
}

}  // namespace

void PatientLook::awake() {
  const StaticVariables& sv = StaticVariables::of(world());
  show(sv.CharacterSelect, sv.SurgeryNumber);
}

void PatientLook::show(int patientNo, int ailmentNo) {
  const int patient = patientNo - 1, ailment = ailmentNo - 1;
  const bool known = patient >= 0 && ailment >= 0 && ailment < 2;
  showOnly(byPatient, patient);
  showOnly(byAilment, ailment);
  showOnly(byPatientAndAilment, known ? patient * 2 + ailment : -1);
}

}  // namespace game
