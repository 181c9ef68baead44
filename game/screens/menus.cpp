#include "game/screens/menus.h"

#include "game/screens/patient_look.h"

#include "engine/core/world.h"
#include "game/screens/main_menu_script.h"
#include "game/screens/parental_gate.h"
#include "game/screens/selection_scipt.h"
#include "game/screens/splash_manager.h"

namespace game {

void registerMenus(eng::World& world) {
  world.registerKind(SplashManager::typeInfo());
  world.registerKind(loadingImg::typeInfo());
  world.registerKind(MainMenuScript::typeInfo());
  world.registerKind(SelectionScipt::typeInfo());
  world.registerKind(PatientLook::typeInfo());
  // The grown-ups' check in front of the web pages and the rewarded ads of the children's build.
  world.registerKind(ParentalGate::typeInfo());
}

}  // namespace game
