#pragma once

namespace eng {
class World;
}

namespace game {

// Registers the splash, loading-bar, main-menu and patient-selection kinds (SplashManager, loadingImg,
// MainMenuScript, SelectionScipt).
void registerMenus(eng::World& world);
// The level number and the store addresses as at app start.
void resetMenusClassState();

}  // namespace game
