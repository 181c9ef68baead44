#pragma once

namespace eng {
class World;
}

namespace sdk {
class MobileAds;
class Mediation;
class Analytics;
}  // namespace sdk

namespace game {

// The outside services the game talks to, the session's: the app hands them over before the first scene
// loads (a device build would put the vendors' libraries behind the same interfaces). Null when a run
// has none.
struct Services {
  sdk::MobileAds* ads = nullptr;
  sdk::Mediation* mediation = nullptr;
  sdk::Analytics* analytics = nullptr;

  static Services& of(eng::World& w);
};

}  // namespace game
