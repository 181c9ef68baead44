#pragma once

namespace eng {
class World;
}

namespace game {

// Registers the splash, loading-bar, main-menu and patient-selection kinds (SplashManager, loadingImg,
// MainMenuScript, SelectionScipt).
void registerMenus(eng::World& world);

}  // namespace game
