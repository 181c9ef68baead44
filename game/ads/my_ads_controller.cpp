#include "game/ads/my_ads_controller.h"

#include "engine/core/world.h"
#include "game/ads/ads_wrapper.h"

namespace game {

namespace {

constexpr unsigned kPlacementRoles = eng::kCall | eng::kMessage | eng::kHandler;

void interstitial(eng::World& world, sdk::Placeholder p) {
  if (AdsWrapper* w = AdsWrapper::Instance(world)) w->ShowInterstitial(p);
}

}  // namespace

const eng::ComponentInfo& My_AdsController::typeInfo() {
  static const eng::ComponentInfo info =
      eng::Declare<My_AdsController>("My_AdsController")
          .method("MAIN_MENU_smartBanner", kPlacementRoles, &My_AdsController::MAIN_MENU_smartBanner)
          .method("LOADING_1", kPlacementRoles, &My_AdsController::LOADING_1)
          .method("LOADING_2", kPlacementRoles, &My_AdsController::LOADING_2)
          .method("ON_PAUSE", kPlacementRoles, &My_AdsController::ON_PAUSE)
          .method("ON_SUCCESS", kPlacementRoles, &My_AdsController::ON_SUCCESS)
          .method("ON_FAIL", kPlacementRoles, &My_AdsController::ON_FAIL)
          .method("REWARDED_VIDEO", kPlacementRoles, &My_AdsController::REWARDED_VIDEO)
          .method("ON_EXIT", kPlacementRoles, &My_AdsController::ON_EXIT)
          .keepsAlive()
          .build();
  return info;
}

// A later controller is not refused: it takes over as the one the screens call.
void My_AdsController::start() { of(world())._AdsController.takeOver(*this); }

void My_AdsController::onDestroy() { of(world())._AdsController.release(*this); }

void My_AdsController::MAIN_MENU_smartBanner() {
  if (AdsWrapper* w = AdsWrapper::Instance(world())) w->ShowBanner(sdk::AdSize::Banner, sdk::AdPosition::Top);
}

void My_AdsController::LOADING_1() { interstitial(world(), sdk::Placeholder::MidScene1); }
void My_AdsController::LOADING_2() { interstitial(world(), sdk::Placeholder::Gameplay); }
void My_AdsController::ON_PAUSE() { interstitial(world(), sdk::Placeholder::OnPause); }
void My_AdsController::ON_SUCCESS() { interstitial(world(), sdk::Placeholder::OnSuccess); }
void My_AdsController::ON_FAIL() { interstitial(world(), sdk::Placeholder::OnFailure); }
void My_AdsController::REWARDED_VIDEO() {}
void My_AdsController::ON_EXIT() {}

}  // namespace game
