#pragma once
#include <vector>

#include "engine/core/component.h"

namespace game {

// Shows the pictures of the patient and the ailment being treated, and hides the others: a screen keeps
// one picture per patient (its skin and clothes) and per ailment (the leg or the hand), each inactive
// but the one chosen. When the object wakes, the entry of each list for the treatment under way is
// activated and every other entry deactivated:
// - byPatient: one object per patient, in patient order;
// - byAilment: one per ailment (the leg, then the hand);
// - byPatientAndAilment: one per pair, patient by patient: patient 1 leg, patient 1 hand, patient 2 leg ...
// A choice outside a list (no patient chosen yet) leaves that list's objects all hidden. The patient
// selection, where the patient on display changes, calls show itself as each ailment label comes in.
class PatientLook : public eng::Component {
  DG_COMPONENT(PatientLook)
 public:
  std::vector<eng::Ref> byPatient, byAilment, byPatientAndAilment;

  void awake() override;
  // Shows the entries of the patient and ailment given (1-based), hiding the others.
  void show(int patient, int ailment);
};

}  // namespace game
