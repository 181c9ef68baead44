#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class World;
}
namespace sdk {
class SimServices;
}

namespace app {

// What the simulated phone shows of its ads, as objects over every scene:
// - "AdOverlay", the last object kept alive across scene loads (so it is drawn on top and takes the
//   pointer): while a full-screen ad is up, its image covers the whole canvas and its label names the ad;
//   its child "AdClose" (image and button) shows once the ad's close control is visible, and a click on
//   it closes the ad.
// - "AdBanner", just below it: a banner on screen, at its size and place in canvas units.
// The objects follow the services every frame; a run without services never shows them.
class AdOverlay : public eng::Component {
  DG_COMPONENT(AdOverlay)
 public:
  static constexpr const char* kOverlayName = "AdOverlay";
  static constexpr const char* kCloseName = "AdClose";
  static constexpr const char* kBannerName = "AdBanner";

  // Builds both objects, kept alive, and returns the overlay's component.
  static AdOverlay& install(eng::World& world, sdk::SimServices* services);

  // The click on "AdClose": the tap on the ad's close control.
  void Close();
  // Brings the objects in line with what the services show now.
  void sync();

  void update() override { sync(); }
  // The close control of a full-screen ad shows a while after the ad.
  double changesIn() const override;
  void describe(Props& out) const override;

 private:
  sdk::SimServices* services_ = nullptr;
  eng::Ref close_, banner_;
  std::string showing_;  // the format on screen, empty when none
};

}  // namespace app
